#include "server/battle/BattleRandom.h"

uint64_t BattleRandom::Next() {
    m_State += 0x9E3779B97F4A7C15ull;
    uint64_t z = m_State;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int32_t BattleRandom::NextBelow(int32_t bound) {
    if (bound <= 0)
        return 0;
    // The high 32 bits scaled to the bound: no modulo bias worth the name for bounds this small.
    const uint64_t high = Next() >> 32;
    return static_cast<int32_t>((high * static_cast<uint64_t>(bound)) >> 32);
}
