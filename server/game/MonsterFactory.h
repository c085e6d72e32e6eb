#pragma once

#include "net/proto/ProtoRecords.h"
#include "state/Define.h"
#include "state/ItemInfo.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace server {

// Monsters as the save keeps them, built and recomputed by the shared rules: stats from the
// species' race values, the individual values, level and stars; hit points full when new.
class MonsterFactory {
public:
    // A new monster of the role, outside the team; the save assigns its id.
    static MonsterData Make(int32_t species, int32_t roleId, int32_t level, int32_t stars,
                            MonsterRandomAttrType valuesRule);
    // The stars, and what breaking the monster down gives at those stars.
    static void SetStars(MonsterData& monster, int32_t stars);
    static std::vector<ItemInfo> DecomposeReward(const MonsterData& monster);
    static int32_t MaxHp(const MonsterData& monster);
    // New individual values by the re-roll rule; a monster at full hit points stays full.
    static void Reroll(MonsterData& monster);
    // Whether the species learns the skill by the monster's level.
    static bool CanLearn(const MonsterData& monster, int32_t skillId);
    // Runs a change to level or stars; a monster at full hit points stays full, others keep theirs
    // up to the new maximum.
    static void KeepHpAcross(MonsterData& monster, const std::function<void(MonsterData&)>& change);
    // Full hit points and no abnormal states.
    static void Heal(MonsterData& monster);
};

} // namespace server
