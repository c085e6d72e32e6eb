#pragma once

#include "app/startup/AutoplayGoal.h"
#include "app/startup/AutoplaySteps.h"

#include <cstdint>
#include <string>

class MonsterInfo;

// --autoplay=skills: on the monster screen it picks the role's level-17 monster, reads its nature
// on the panel and the nature chart, and its skills on the skill page and the first skill's tips,
// each against the monster the server sent; then it feeds the monster an experience item up to
// the level of a new skill, replaces a skill on the skill-change screen the level-up opens, and
// reads on the skill page what the server stored. The monster (a 2-star copy of the starter at
// level 17, four skills) and the item (the berry 20004) come from the server's starting stock.
class SkillsGoal : public AutoplayGoal {
public:
    SkillsGoal();

    void Tick(Context& context) override;
    std::string Describe() const override;

private:
    void AddSteps();
    // The skill page's slot names checked against the monster's skills; the names, joined.
    bool ReadSkillPage(Context& context, std::string& names);

    AutoplaySteps m_Steps{"skills"};
    int32_t m_MonsterId = -1;
    int32_t m_LevelBefore = 0;
    int32_t m_Offered = -1;
    int32_t m_Replaced = -1;
};
