/*
 * Turns a battle's outcome into the values kept for each player role. The result is filled in two
 * steps that share one record: first a snapshot of the role's monsters is taken, then a grant
 * raises the living monsters and overwrites the level and experience in that snapshot. The grant
 * looks only at monsters already in the snapshot, so the order of the two steps matters.
 */
#include "server/battle/BattleRewards.h"

#include "config/JsonModule.h"
#include "state/GameMath.h"
#include "state/MonsterInfo.h"

#include <algorithm>

int32_t BattleRewards::LevelCap(const JsonModule& tables, const MonsterInfo& monster) {
    const MonsterStarInfoJsonItem* grade = tables.GetMonsterStarInfoJsonItemByStar(monster.id_quality);
    return grade == nullptr ? monster.level : grade->level_max;
}

// Experience counts from the start of the current level, so each level-up subtracts its cost. If
// levels 5 and 6 cost 100 and 120, 250 points at level 5 end at level 7 with 30 left, given a cap
// above 7.
void BattleRewards::AddExp(MonsterInfo& monster, int32_t exp, int32_t levelCap) {
    monster.exp += exp;
    while (monster.level < levelCap && monster.exp >= GameMath::GetMonsterNextLevelExp(monster.level)) {
        monster.exp -= GameMath::GetMonsterNextLevelExp(monster.level);
        ++monster.level;
    }
    if (monster.level >= levelCap)
        monster.exp = std::min(monster.exp, GameMath::GetMonsterNextLevelExp(monster.level) - 1);
}

// Must run before Grant: levelBefore has to be read before any growth, and Grant finds its
// monsters through these entries. It appends, so call it once per result.
void BattleRewards::Describe(const BattleRole& role, BattleRoleResult& result) {
    result.id_info = role.id_info;
    result.usedItems = role.usedItems;
    for (const auto& fm : role.info->listFightingFMInfo) {
        const MonsterInfo& monster = *fm->monsterInfo;
        BattleMonsterResult& entry = result.monsters.emplace_back();
        entry.id_monsterSql = monster.id;
        entry.levelBefore = monster.level;
        entry.level = monster.level;
        entry.exp = monster.exp;
        entry.curHp = monster.curHp;
        entry.listAbState = monster.listAbState;
    }
}

void BattleRewards::Grant(BattleRole& role, const std::vector<const MonsterInfo*>& defeated,
                          const BattleSetup& setup, const std::set<int32_t>& fought, const JsonModule& tables,
                          BattleRoleResult& result) {
    // A defeated monster of level 10 and quality 3 gives 20*10 + 10*3 = 230 experience, 50 role
    // experience and 100 gold.
    int32_t exp = 0;
    int32_t gold = 0;
    for (const MonsterInfo* enemy : defeated) {
        exp += kExpPerEnemyLevel * enemy->level + kExpPerEnemyStar * enemy->id_quality;
        result.exp_role += kRoleExpPerEnemyLevel * enemy->level;
        gold += kGoldPerEnemyLevel * enemy->level;
    }
    std::vector<MonsterInfo*> sharers;
    for (auto& fm : role.info->listFightingFMInfo) {
        if (fought.contains(fm->monsterInfo->id) && !fm->monsterInfo->IsDie())
            sharers.push_back(fm->monsterInfo);
    }
    for (BattleMonsterResult& entry : result.monsters) {
        const auto found = std::find_if(sharers.begin(), sharers.end(), [&entry](const MonsterInfo* m) {
            return m->id == entry.id_monsterSql;
        });
        if (found == sharers.end())
            continue;
        MonsterInfo& monster = **found;
        // Whole division drops the remainder: 230 among three sharers is 76 each. The divisor
        // cannot be 0, as this point is reached only when a sharer was found.
        entry.expGained = exp / static_cast<int32_t>(sharers.size());
        AddExp(monster, entry.expGained, LevelCap(tables, monster));
        entry.level = monster.level;
        entry.exp = monster.exp;
    }
    if (gold > 0)
        result.listReward.push_back(std::to_string(static_cast<int32_t>(MoneyId::gold)) + "_" +
                                    std::to_string(gold));
    if (setup.fightType == FightType::Arena)
        result.listReward.push_back(std::to_string(static_cast<int32_t>(MoneyId::arena_score)) + "_" +
                                    std::to_string(kArenaScoreForWin));
    result.listReward.insert(result.listReward.end(), setup.winRewards.begin(), setup.winRewards.end());
}
