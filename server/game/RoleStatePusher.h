#pragma once

#include "net/ProtoRecords.h"
#include "state/ItemInfo.h"

#include <cstdint>
#include <vector>

namespace server {

class ItemLedger;
class RoleStore;
class Session;

// Sends the role's records without a request. The whole state goes out in this order, each record
// before the ones that refer to it: GetInfo_S2C, GetListUserMonster_S2C, GetAllItem_S2C,
// GetOtherInfo_S2C, GetArenaData_S2C, GetAllMissionInfo_S2C.
class RoleStatePusher {
public:
    explicit RoleStatePusher(RoleStore& roles) : m_Roles(roles) {}

    void PushAll(Session& session, int32_t roleId);
    void PushInfo(Session& session, int32_t roleId);
    void PushMonsters(Session& session, int32_t roleId);
    void PushItems(Session& session, int32_t roleId);
    void PushOther(Session& session, int32_t roleId);
    void PushArena(Session& session, int32_t roleId);
    void PushMissions(Session& session, int32_t roleId);
    void PushChangedMonsters(Session& session, const std::vector<MonsterData>& changed);
    // The role record when its money changed, the bag when it changed.
    void PushLedger(Session& session, int32_t roleId, const ItemLedger& ledger);
    // The reward notice: each item as "id_num".
    void PushReward(Session& session, const std::vector<ItemInfo>& reward);

private:
    RoleStore& m_Roles;
};

} // namespace server
