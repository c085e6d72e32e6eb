#pragma once

#include "net/proto/ProtoRecords.h"
#include "server/battle/BattleResult.h"
#include "server/game/WorldPlaces.h"
#include "server/storage/ItemStack.h"
#include "state/Define.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace server {

class Database;
class MissionService;
class RoleStore;

// Which of the role's pushed records a kept result changed.
struct FightChanges {
    bool info = false;
    bool monsters = false;
    bool items = false;
    bool arena = false;
    bool missions = false;
    // Owned monsters whose level rose; each is pushed on its own so the client sees every level-up.
    std::vector<int32_t> levelled;
};

// What the battle service reads from and writes to the save around a battle.
class FightStore {
public:
    FightStore(Database& db, RoleStore& roles, MissionService& missions, const JsonModule& tables)
        : m_Db(db), m_Roles(roles), m_Missions(missions), m_Places(tables) {}

    // The id the next monster inserted into any collection gets.
    int32_t NextMonsterId();
    // The role's cleared NPC blocks.
    bool HasClearedBlock(int32_t roleId, int32_t id_npc);
    // Stores a finished battle's result for the role and forgets its journal, in one transaction.
    FightChanges Keep(int32_t id_fight, FightType fightType, const BattleRoleResult& result,
                      const BattleResult& battle, int32_t clearedNpc);

private:
    // What a battle's end changes of the role besides its monsters, written once at the end.
    struct RoleRows {
        std::optional<InfoData> info;
        std::optional<ArenaData> arena;
        std::vector<ItemStack> bag;
    };

    void KeepMonster(int32_t roleId, const BattleMonsterResult& monster);
    // The mission events of the end: wild monsters beaten or caught, the block, the arena, the level.
    bool TrackMissions(int32_t roleId, FightType fightType, FinishType finishType, bool clearedBlock,
                       int32_t clearedNpc, const RoleRows& rows);
    static void AddRoleExp(RoleRows& rows, int32_t gained);
    static void GiveArenaBox(RoleRows& rows);
    // From the stacks of the item in bag order; emptied stacks leave the bag.
    static void SpendItem(std::vector<ItemStack>& bag, int32_t itemId, int32_t count);
    // Onto the first stack of the item, else as a new stack.
    static void GiveItem(std::vector<ItemStack>& bag, int32_t itemId, int32_t count);
    // A reward text "id_count": a money id (gold, diamond, arena score or coins, role experience) or an item.
    static FightChanges GiveReward(int32_t roleId, const std::string& reward, RoleRows& rows);
    static void ClearBlock(RoleRows& rows, int32_t id_npc);
    // A role whose team has fallen wakes at its bound stone with the team healed, as after a faint.
    void ReviveAtStone(int32_t roleId, RoleRows& rows);

    Database& m_Db;
    RoleStore& m_Roles;
    MissionService& m_Missions;
    WorldPlaces m_Places;
};

} // namespace server
