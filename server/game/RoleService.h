#pragma once

#include <cstdint>

struct CreateRole_C2S;
struct SwitchRoleIcon_C2S;
struct UpdateRolePos_C2S;
struct SetRolePos_C2S;
struct SetTransmit_C2S;

namespace server {

class MessageRouter;
class RoleStatePusher;
class RoleStore;
class Session;
class StarterKit;
class WorldPlaces;

// Creating the role and the changes to its own record: icon, position, transmit point. Each change
// is committed before its answer goes out, and the changed record is pushed after the answer.
class RoleService {
public:
    RoleService(RoleStore& roles, RoleStatePusher& pusher, const WorldPlaces& world, StarterKit& starters)
        : m_Roles(roles), m_Pusher(pusher), m_World(world), m_Starters(starters) {}

    void Register(MessageRouter& router);

private:
    void OnCreateRole(Session& session, CreateRole_C2S& request);
    void OnSwitchRoleIcon(Session& session, SwitchRoleIcon_C2S& request);
    void OnUpdateRolePos(Session& session, UpdateRolePos_C2S& request);
    void OnSetRolePos(Session& session, SetRolePos_C2S& request);
    void OnSetTransmit(Session& session, SetTransmit_C2S& request);

    RoleStore& m_Roles;
    RoleStatePusher& m_Pusher;
    const WorldPlaces& m_World;
    StarterKit& m_Starters;
};

} // namespace server
