#pragma once

#include <cstdint>

namespace server {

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

private:
    RoleStore& m_Roles;
};

} // namespace server
