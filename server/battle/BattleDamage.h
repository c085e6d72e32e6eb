#pragma once

#include <cstdint>

class MonsterInfo;
struct SkillInfoJsonItem;

// The damage of one blow: the stat formula of the damage estimate, with the random factor r drawn by
// the battle (217 to 254), the same-nature bonus, the target's nature multiplier and the critical factor.
class BattleDamage {
public:
    static constexpr int32_t kRandomMin = 217;
    static constexpr int32_t kRandomSpan = 38;
    static constexpr int32_t kRandomMiddle = 236;
    static constexpr int32_t kCriticalOneIn = 16;
    static constexpr float kSameNatureBonus = 1.5f;
    static constexpr float kCriticalFactor = 1.5f;

    // At least 1 for an attacking skill against a target it can touch; 0 for a state skill
    // (attack type other than 1 or 2) and against a multiplier of 0.
    static int32_t Compute(const MonsterInfo& attacker, const MonsterInfo& target,
                           const SkillInfoJsonItem& skill, int32_t r, bool critical);
    static float Multiplier(const MonsterInfo& target, const SkillInfoJsonItem& skill);
};
