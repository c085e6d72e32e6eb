#pragma once

#include <cstdint>

class MonsterInfo;

// A skill a monster may learn after a battle, paired with that monster.
struct ChangeSkillInfo {
    int32_t id_skill = 0;
    MonsterInfo* monsterInfo = nullptr;
};
