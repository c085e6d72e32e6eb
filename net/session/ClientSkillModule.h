#pragma once

#include "base/TSingleton.h"

#include <cstdint>

struct ChangeSkill_S2C;

// Replacing a monster's skill; the skill-learning flow asks for it.
class ClientSkillModule : public TSingleton<ClientSkillModule> {
public:
    void Initialize();

    // Puts the new skill into slot index_skill (0 to 3) of the monster.
    void ChangeSkill_C2S(int32_t id_monsterSql, int32_t index_skill, int32_t id_newSkill);

    // Broadcasts ChangeSkillFinish_S2C with the monster and the new skill.
    void OnChangeSkill_S2C(const ChangeSkill_S2C& reply);
};
