#pragma once

#include "base/FirstInstance.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <deque>
#include <vector>

// Skill learning after a level-up: the species' skills of the levels passed are queued and sent
// one at a time into a free slot, each after the server accepted the one before; a monster with
// four skills is offered the skill on the replacement screen "UI_ChangeSkill".
class LevelUpSkillController : public engine::Component, public FirstInstance<LevelUpSkillController> {
public:
    // A pending skill; the monster is looked up again when its turn comes.
    struct PendingSkill {
        int32_t id_skill = 0;
        int32_t id_monsterSql = 0;
    };

    LevelUpSkillController();

    void OnMonster_LevelUp(const std::vector<int>& list);
    void OnChangeSkillFinish_S2C(int id_monsterSql, int id_skill);
    // Handles the next pending skill; false when none is left.
    bool CheckAndShowUI();

    std::deque<PendingSkill> listChangeSkillInfo;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
