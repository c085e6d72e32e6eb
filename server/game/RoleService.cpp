/*
 * Answers a logged-in client's requests about its own role, which is stored under the session's
 * account id. A handler that changes something checks the request first and answers with an error,
 * storing nothing, when it does not hold. Otherwise it writes through the role store, answers with
 * success and pushes the changed records. The plain Get requests go straight to the pusher.
 */
#include "server/game/RoleService.h"

#include "base/Log.h"
#include "net/proto/ErrorCodeDefine.h"
#include "net/proto/ProtoRecords.h"
#include "server/game/RolePosition.h"
#include "server/game/RoleStatePusher.h"
#include "server/game/StarterKit.h"
#include "server/game/WorldPlaces.h"
#include "server/net/MessageRouter.h"
#include "server/storage/RoleStore.h"
#include "state/InputRules.h"

namespace server {

namespace {

constexpr int32_t kSuccess = static_cast<int32_t>(ErrorCodeDefine::Code_Success);
constexpr int32_t kError = static_cast<int32_t>(ErrorCodeDefine::Code_Error);
constexpr int32_t kNameTaken = static_cast<int32_t>(ErrorCodeDefine::Code_HasUserName);

// Serves the replies that carry nothing but a code. OnSetRolePos builds its success reply itself
// because that one also carries the position.
template <class Reply> void Answer(Session& session, int32_t code) {
    Reply reply;
    reply.code = code;
    Outbox::Send(session, std::move(reply));
}

} // namespace

// The handlers capture this, so the service has to outlive the router's use of them.
void RoleService::Register(MessageRouter& router) {
    router.On<CreateRole_C2S>(Access::LoggedIn,
                              [this](Session& s, CreateRole_C2S& r) { OnCreateRole(s, r); });
    router.On<SwitchRoleIcon_C2S>(Access::LoggedIn,
                                  [this](Session& s, SwitchRoleIcon_C2S& r) { OnSwitchRoleIcon(s, r); });
    router.On<UpdateRolePos_C2S>(Access::LoggedIn,
                                 [this](Session& s, UpdateRolePos_C2S& r) { OnUpdateRolePos(s, r); });
    router.On<SetRolePos_C2S>(Access::LoggedIn,
                              [this](Session& s, SetRolePos_C2S& r) { OnSetRolePos(s, r); });
    router.On<SetTransmit_C2S>(Access::LoggedIn,
                               [this](Session& s, SetTransmit_C2S& r) { OnSetTransmit(s, r); });
    // The client never asks for its records (they are pushed), but the requests exist: answer them
    // with the same records.
    router.On<GetInfo_C2S>(Access::LoggedIn,
                           [this](Session& s, GetInfo_C2S&) { m_Pusher.PushInfo(s, s.accountId); });
    router.On<GetListUserMonster_C2S>(Access::LoggedIn, [this](Session& s, GetListUserMonster_C2S&) {
        m_Pusher.PushMonsters(s, s.accountId);
    });
    router.On<GetAllItem_C2S>(Access::LoggedIn,
                              [this](Session& s, GetAllItem_C2S&) { m_Pusher.PushItems(s, s.accountId); });
    router.On<GetOtherInfo_C2S>(
        Access::LoggedIn, [this](Session& s, GetOtherInfo_C2S&) { m_Pusher.PushOther(s, s.accountId); });
    router.On<GetArenaData_C2S>(
        Access::LoggedIn, [this](Session& s, GetArenaData_C2S&) { m_Pusher.PushArena(s, s.accountId); });
    router.On<GetAllMissionInfo_C2S>(Access::LoggedIn, [this](Session& s, GetAllMissionInfo_C2S&) {
        m_Pusher.PushMissions(s, s.accountId);
    });
}

// Creates the role under the account id. A name that breaks the input rules and a species outside
// the starters get the same general error before the store is asked. A taken name is found only by
// the store and has its own code; its other refusals become the general error.
void RoleService::OnCreateRole(Session& session, CreateRole_C2S& request) {
    std::optional<std::string> normalized = InputRules::NormalizedRoleName(request.userName.value_or(""));
    if (!normalized || !StarterKit::IsStarter(request.id_monster)) {
        Answer<CreateRole_S2C>(session, kError);
        return;
    }
    // From here on the normalized name is used, so what is stored and logged can differ from what
    // the client typed.
    const std::string& name = *normalized;
    CreateRoleResult result =
        m_Roles.Create(m_Starters.MakeRole(session.accountId, name, request.id_monster));
    if (result != CreateRoleResult::Created) {
        Answer<CreateRole_S2C>(session, result == CreateRoleResult::NameTaken ? kNameTaken : kError);
        return;
    }
    Log::Info("role created: " + name + " (" + std::to_string(session.accountId) + ")");
    Answer<CreateRole_S2C>(session, kSuccess);
    // Creation fills more than the role record, so the full state follows instead of PushInfo
    // alone.
    m_Pusher.PushAll(session, session.accountId);
}

// The icon is a species id, accepted only when the role owns a monster of that species.
void RoleService::OnSwitchRoleIcon(Session& session, SwitchRoleIcon_C2S& request) {
    if (!m_Roles.OwnsSpecies(session.accountId, request.id_icon)) {
        Answer<SwitchRoleIcon_S2C>(session, kError);
        return;
    }
    m_Roles.SetIcon(session.accountId, request.id_icon);
    Answer<SwitchRoleIcon_S2C>(session, kSuccess);
    m_Pusher.PushInfo(session, session.accountId);
}

// Parse serves as the check and gives the map id; the text itself is stored as it was sent. That
// works because Parse accepts nothing but the exact form, so what is stored can be parsed again.
void RoleService::OnUpdateRolePos(Session& session, UpdateRolePos_C2S& request) {
    std::string text = request.strPos.value_or("");
    std::optional<RolePosition> position = RolePosition::Parse(text);
    // The order matters: mapId may be read only once position is known to hold a value. The role
    // is looked up too, because a logged-in account may not have created one.
    if (!position || !m_World.IsKnownMap(position->mapId) || !m_Roles.Exists(session.accountId)) {
        Answer<UpdateRolePos_S2C>(session, kError);
        return;
    }
    m_Roles.SetPosition(session.accountId, text);
    Answer<UpdateRolePos_S2C>(session, kSuccess);
    m_Pusher.PushInfo(session, session.accountId);
}

// Moves the role to the return position of its transmit point. The place comes from the stored
// id_transmit, not from the request, and goes back in the reply so that the client learns it.
// LoadInfo doubles as the existence check.
void RoleService::OnSetRolePos(Session& session, SetRolePos_C2S&) {
    std::optional<InfoData> info = m_Roles.LoadInfo(session.accountId);
    if (!info) {
        Answer<SetRolePos_S2C>(session, kError);
        return;
    }
    std::string position = m_World.ReturnPosition(info->id_transmit);
    m_Roles.SetPosition(session.accountId, position);
    SetRolePos_S2C reply;
    reply.code = kSuccess;
    reply.strPos = position;
    Outbox::Send(session, std::move(reply));
    m_Pusher.PushInfo(session, session.accountId);
}

// Only binds the role to the transmit point; its position stays. OnSetRolePos later looks the
// stored id up in the world, so an id the world does not have must not be saved.
void RoleService::OnSetTransmit(Session& session, SetTransmit_C2S& request) {
    if (!m_World.HasTransmit(request.id_transmit) || !m_Roles.Exists(session.accountId)) {
        Answer<SetTransmit_S2C>(session, kError);
        return;
    }
    m_Roles.SetTransmit(session.accountId, request.id_transmit);
    Answer<SetTransmit_S2C>(session, kSuccess);
    m_Pusher.PushInfo(session, session.accountId);
}

} // namespace server
