#pragma once

#include "engine/core/Component.h"

#include <functional>

class SkillInfo;

// A skill tile: in its nature's colour the nature's name, the skill's name, the uses, the short
// attack-type word, the power and the hit figure; an empty slot is blank and white. The tips
// action opens the skill's tips beside the tile; a click on a filled tile reports its slot.
class Item_Skill : public engine::Component {
public:
    int index = -1;
    int32_t id_skill = -1;
    std::function<void(int)> onChoose;

    void Init(int slot, const SkillInfo& skill);
    void ClickTips();

protected:
    void Awake() override;
};
