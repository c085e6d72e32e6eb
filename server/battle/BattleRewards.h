#pragma once

#include "server/battle/BattleResult.h"
#include "server/battle/BattleRole.h"
#include "server/battle/BattleSetup.h"

#include "state/Define.h"

#include <cstdint>
#include <set>
#include <vector>

class JsonModule;
class MonsterInfo;

// Experience, level-ups and rewards of a role whose side won or caught a monster. Each defeated enemy
// monster (fallen or caught) is worth experience shared out among the role's monsters that stood on
// the field and are still standing, role experience and gold; an arena win adds arena score.
class BattleRewards {
public:
    static constexpr int32_t kExpPerEnemyLevel = 20;
    static constexpr int32_t kExpPerEnemyStar = 10;
    static constexpr int32_t kRoleExpPerEnemyLevel = 5;
    static constexpr int32_t kGoldPerEnemyLevel = 10;
    static constexpr int32_t kArenaScoreForWin = 10;

    static void Grant(BattleRole& role, const std::vector<const MonsterInfo*>& defeated,
                      const BattleSetup& setup, const std::set<int32_t>& fought, const JsonModule& tables,
                      BattleRoleResult& result);
    // Adds experience level by level up to the star grade's highest level; at that level the
    // experience stops one short of the next level.
    static void AddExp(MonsterInfo& monster, int32_t exp, int32_t levelCap);
    // The star grade's highest level; a grade without a row lets no monster grow.
    static int32_t LevelCap(const JsonModule& tables, const MonsterInfo& monster);
    // Every monster of the role as storage needs it after the battle.
    static void Describe(const BattleRole& role, BattleRoleResult& result);
};
