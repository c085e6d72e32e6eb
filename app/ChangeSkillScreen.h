#pragma once

#include "state/ChangeSkillInfo.h"

// What the skill-learning flow needs of the screen "UI_ChangeSkill": the skill a monster with four
// full slots may learn. The screen lives in a screen library above and implements this, so the
// flow opens it through the pool without knowing its class.
class ChangeSkillScreen {
public:
    virtual ~ChangeSkillScreen() = default;

    virtual void Init(const ChangeSkillInfo& info) = 0;
};
