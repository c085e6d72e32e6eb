#pragma once

#include <cstdint>

// One skill of a species' level list: the skill and the level from which it is learnt.
struct LevelSkill {
    int32_t id = 0;
    int32_t level = 0;
};
