#pragma once

#include <cstdint>

// The random draws of one battle. Its own seed, never the shared generator, so a seed and the list
// of choices replay to the same records on any machine (splitmix64, fully specified).
class BattleRandom {
public:
    explicit BattleRandom(uint64_t seed) : m_State(seed) {}

    // A whole number with 0 <= n < bound; 0 when bound is 0 or less.
    int32_t NextBelow(int32_t bound);
    // True with the given chance in percent; 100 or more is always true.
    bool Percent(int32_t chance) { return NextBelow(100) < chance; }

private:
    uint64_t Next();

    uint64_t m_State;
};
