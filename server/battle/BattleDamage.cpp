/*
 * Works out the damage of one blow as a whole number. Compute first returns 0 where no damage is
 * possible, then scales the base damage from the stats by the nature and critical factors, and
 * cuts off the fraction last.
 */
#include "server/battle/BattleDamage.h"

#include "config/SkillInfoJson.h"
#include "state/MonsterInfo.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kPhysical = 1;
constexpr int32_t kSpecial = 2;

// Example: quality 2 and level 14 make level 20, and attPer 50 then makes power 500. Attack 100
// against defence 50 at r 236 gives 236 * 22 / 255, about 20.4.
float BaseDamage(const MonsterInfo& attacker, const MonsterInfo& target, const SkillInfoJsonItem& skill,
                 int32_t r) {
    const bool physical = skill.attType == kPhysical;
    const float a = physical ? attacker.att : attacker.satt;
    // Keeps a defence below 1 from dividing by zero or inflating the damage.
    const float d = std::max(physical ? target.def : target.sdef, 1.0f);
    const float level =
        std::trunc(static_cast<float>(attacker.id_quality) * 3 + static_cast<float>(attacker.level));
    const float power = (level * 0.4f + 2) * static_cast<float>(skill.attPer);
    return static_cast<float>(r) * (a * power / d / 50 + 2) / 255;
}

} // namespace

float BattleDamage::Multiplier(const MonsterInfo& target, const SkillInfoJsonItem& skill) {
    return target.GetDefNatureNumById(skill.nature);
}

int32_t BattleDamage::Compute(const MonsterInfo& attacker, const MonsterInfo& target,
                              const SkillInfoJsonItem& skill, int32_t r, bool critical) {
    if ((skill.attType != kPhysical && skill.attType != kSpecial) || skill.attPer <= 0)
        return 0;
    const float multiplier = Multiplier(target, skill);
    if (multiplier <= 0)
        return 0;
    const bool sameNature = std::find(attacker.listNature.begin(), attacker.listNature.end(), skill.nature) !=
                            attacker.listNature.end();
    const float bonus = sameNature ? kSameNatureBonus : 1.0f;
    float damage = BaseDamage(attacker, target, skill, r) * (bonus * multiplier);
    if (critical)
        damage *= kCriticalFactor;
    // With a multiplier of 1, the 20.4 from the example above becomes 30 with the same-nature
    // bonus, and 45 if the blow is critical too.
    return std::max(1, static_cast<int32_t>(damage));
}
