#pragma once

#include "state/Define.h"

#include "net/proto/ProtoRecords.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// What a finished battle leaves for the storage of one owned monster.
struct BattleMonsterResult {
    int32_t id_monsterSql = 0;
    int32_t levelBefore = 0;
    int32_t level = 0;
    int32_t exp = 0;
    int32_t expGained = 0;
    int32_t curHp = 0;
    std::vector<MonsterAbStateData> listAbState;
};

// What a finished battle leaves for one player role; the same values its FightFinish_S2C carries.
struct BattleRoleResult {
    int32_t id_info = 0;
    FinishType finishType = FinishType::Lose;
    int32_t exp_role = 0;
    std::vector<std::string> listReward;
    // Item id to the count spent in the battle.
    std::map<int32_t, int32_t> usedItems;
    std::vector<BattleMonsterResult> monsters;
};

struct BattleResult {
    std::vector<BattleRoleResult> roles;
    // The caught monster as its new owner's record, its id the one the keeper gave.
    std::optional<MonsterData> caughtMonster;
};
