#pragma once

#include "state/Define.h"

#include "net/proto/ProtoRecords.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// One role entering a battle: its monsters in team order (slot 0 first) and, for a player, the items
// it owns. A role played by the server gets its choices and replacements from the engine itself.
struct BattleRoleSetup {
    int32_t id_info = 0;
    std::string userName;
    bool isServerControlled = false;
    std::vector<MonsterData> monsters;
    std::map<int32_t, int32_t> items;
};

// Side 0 is the side that started the battle; it stands on the positive stand.
struct BattleSetup {
    int32_t id_fight = 0;
    FightType fightType = FightType::WildMonster;
    uint64_t seed = 0;
    std::array<std::vector<BattleRoleSetup>, 2> sides;
    // Item texts ("id_count") a winner gets on top of the gold, such as a story level's rewards.
    std::vector<std::string> winRewards;
    // The collection id a caught monster gets in its new owner's collection.
    std::function<int32_t(const MonsterData& caught)> keepCaughtMonster;
};
