#pragma once

#include "net/proto/ProtoRecords.h"
#include "state/ItemInfo.h"

#include <cstdint>
#include <map>
#include <vector>

class JsonModule;

namespace server {

class Database;
class ItemLedger;
class RoleStore;
class Session;

// Sends the role's records without a request. The whole state goes out in this order, each record
// before the ones that refer to it: GetInfo_S2C, GetListUserMonster_S2C, GetAllItem_S2C,
// GetOtherInfo_S2C, GetArenaData_S2C, GetAllMissionInfo_S2C.
class RoleStatePusher {
public:
    RoleStatePusher(Database& db, RoleStore& roles, const JsonModule& tables)
        : m_Db(db), m_Roles(roles), m_Tables(tables) {}

    // `spent` (item id → count) is what an unfinished battle has used of the stored bag.
    void PushAll(Session& session, int32_t roleId, const std::map<int32_t, int32_t>& spent = {});
    void PushInfo(Session& session, int32_t roleId);
    void PushMonsters(Session& session, int32_t roleId);
    void PushItems(Session& session, int32_t roleId, const std::map<int32_t, int32_t>& spent = {});
    void PushOther(Session& session, int32_t roleId);
    void PushArena(Session& session, int32_t roleId);
    // The missions as of today: a new day or week renews them first (and stores that).
    void PushMissions(Session& session, int32_t roleId);
    void PushChangedMonsters(Session& session, const std::vector<MonsterData>& changed);
    // One SendAnyMonsterData_S2C per monster whose level rose, before the collection follows: the
    // client compares each with its mirror to start skill learning, one monster a message.
    void PushLevelledMonsters(Session& session, int32_t roleId, const std::vector<int32_t>& levelled);
    // The role record when its money changed, the bag when it changed.
    void PushLedger(Session& session, int32_t roleId, const ItemLedger& ledger);
    // The reward notice: each item as "id_num".
    void PushReward(Session& session, const std::vector<ItemInfo>& reward);

private:
    Database& m_Db;
    RoleStore& m_Roles;
    const JsonModule& m_Tables;
};

} // namespace server
