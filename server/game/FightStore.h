#pragma once

#include "server/battle/BattleResult.h"
#include "state/Define.h"

#include <cstdint>
#include <map>

namespace server {

class Database;
class MissionService;

// Which of the role's pushed records a kept result changed.
struct FightChanges {
    bool info = false;
    bool monsters = false;
    bool items = false;
    bool arena = false;
    bool missions = false;
};

// What the battle service reads from and writes to the save around a battle.
class FightStore {
public:
    FightStore(Database& db, MissionService& missions) : m_Db(db), m_Missions(missions) {}

    // Item id to the count the role owns.
    std::map<int32_t, int32_t> Bag(int32_t roleId);
    // The id the next monster inserted into any collection gets.
    int32_t NextMonsterId();
    // The role's cleared NPC blocks.
    bool HasClearedBlock(int32_t roleId, int32_t id_npc);
    // Stores a finished battle's result for the role and forgets its journal, in one transaction.
    FightChanges Keep(int32_t id_fight, FightType fightType, const BattleRoleResult& result,
                      const BattleResult& battle, int32_t clearedNpc);

private:
    void KeepMonster(int32_t roleId, const BattleMonsterResult& monster);
    // The mission events of the end: wild monsters beaten or caught, the block, the arena, the level.
    bool TrackMissions(int32_t roleId, FightType fightType, FinishType finishType, bool clearedBlock,
                       int32_t clearedNpc);
    void AddRoleExp(int32_t roleId, int32_t gained);
    void GiveArenaBox(int32_t roleId);
    void SpendItem(int32_t roleId, int32_t itemId, int32_t count);
    void GiveItem(int32_t roleId, int32_t itemId, int32_t count);
    // A reward text "id_count": a money id (gold, diamond, arena score or coins, role experience) or an item.
    FightChanges GiveReward(int32_t roleId, const std::string& reward);
    void InsertCaught(int32_t roleId, const MonsterData& monster);
    void ClearBlock(int32_t roleId, int32_t id_npc);

    Database& m_Db;
    MissionService& m_Missions;
};

} // namespace server
