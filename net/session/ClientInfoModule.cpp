/*
 * Exchanges the role's own data with the server: creation, icon, general information and position.
 * Requests take the role id from GameManager, except GetInfo_C2S, which uses the caller's. Replies
 * take different routes: role information is written into GameManager's roleInfo and announced by
 * events, player mistakes become tips, and a position goes to the one receiver installed through
 * SetRolePosReceiver. Initialize has to run before any of these replies can be handled.
 */
#include "net/session/ClientInfoModule.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/TipsModule.h"
#include "base/Log.h"
#include "net/proto/ProtoRecords.h"
#include "net/session/Succeeded.h"
#include "net/socket/NetMsg.h"

void ClientInfoModule::Initialize() {
    NetMsg::ListenerMsg(this, &ClientInfoModule::OnGetInfo_S2C);
    NetMsg::ListenerMsg(this, &ClientInfoModule::OnCreateRole_S2C);
    NetMsg::ListenerMsg(this, &ClientInfoModule::OnSwitchRoleIcon_S2C);
    NetMsg::ListenerMsg(this, &ClientInfoModule::OnUpdateRolePos_S2C);
    NetMsg::ListenerMsg(this, &ClientInfoModule::OnSetRolePos_S2C);
    NetMsg::ListenerMsg(this, &ClientInfoModule::OnSetTransmit_S2C);
}

void ClientInfoModule::CreateRole_C2S(const std::string& userName, int32_t id_monster) {
    auto record = std::make_unique<::CreateRole_C2S>();
    record->id_info = GameManager::Instance()->id_info;
    record->userName = userName;
    record->id_monster = id_monster;
    NetMsg::SendMsg(::CreateRole_C2S::Id, std::move(record));
}

void ClientInfoModule::SwitchRoleIcon_C2S(int32_t id_icon) {
    auto record = std::make_unique<::SwitchRoleIcon_C2S>();
    record->id_info = GameManager::Instance()->id_info;
    record->id_icon = id_icon;
    NetMsg::SendMsg(::SwitchRoleIcon_C2S::Id, std::move(record));
}

void ClientInfoModule::GetInfo_C2S(int32_t id_info) {
    auto record = std::make_unique<::GetInfo_C2S>();
    record->id_info = id_info;
    NetMsg::SendMsg(::GetInfo_C2S::Id, std::move(record));
}

void ClientInfoModule::OnGetInfo_S2C(const GetInfo_S2C& reply) {
    // Success alone is not enough: info may be absent, and it is dereferenced below.
    if (!Succeeded(reply) || !reply.info) {
        Log::Error("GetInfo_S2C 失败");
        return;
    }
    // The update comes before both events, so listeners that read roleInfo see the new values.
    // roleInfo must already exist by then.
    GameManager::Instance()->roleInfo->UpdateInfo(*reply.info);
    EventCenter::BroadCast(EventListenerType::UpdateRoleInfo);
    EventCenter::BroadCast(EventListenerType::UpdateNpcBlock);
}

// A name that is already taken has its own tip, because the player can cure that by choosing
// another; other failure codes share the general tip.
void ClientInfoModule::OnCreateRole_S2C(const CreateRole_S2C& reply) {
    if (Succeeded(reply))
        EventCenter::BroadCast(EventListenerType::CreateRole_OK);
    else if (reply.code == static_cast<int32_t>(ErrorCodeDefine::Code_HasUserName))
        TipsModule::Instance()->AddTips("玩家名已存在");
    else
        TipsModule::Instance()->AddTips("创建角色出错");
}

// The new icon is not applied here, even on success; a failure is shown to the player and not
// logged.
void ClientInfoModule::OnSwitchRoleIcon_S2C(const SwitchRoleIcon_S2C& reply) {
    if (Succeeded(reply))
        Log::Info("SwitchRoleIcon_S2C 成功");
    else
        TipsModule::Instance()->AddTips("修改头像失败");
}

// strPos is sent as given, without a check of its format.
void ClientInfoModule::UpdateRolePos_C2S(const std::string& strPos) {
    auto record = std::make_unique<::UpdateRolePos_C2S>();
    record->id_info = GameManager::Instance()->id_info;
    record->strPos = strPos;
    NetMsg::SendMsg(::UpdateRolePos_C2S::Id, std::move(record));
}

void ClientInfoModule::SetRolePos_C2S() {
    auto record = std::make_unique<::SetRolePos_C2S>();
    record->id_info = GameManager::Instance()->id_info;
    NetMsg::SendMsg(::SetRolePos_C2S::Id, std::move(record));
}

void ClientInfoModule::SetTransmit_C2S(int32_t id_transmit) {
    auto record = std::make_unique<::SetTransmit_C2S>();
    record->id_info = GameManager::Instance()->id_info;
    record->id_transmit = id_transmit;
    NetMsg::SendMsg(::SetTransmit_C2S::Id, std::move(record));
}

void ClientInfoModule::OnUpdateRolePos_S2C(const UpdateRolePos_S2C& reply) {
    if (Succeeded(reply))
        Log::Info("UpdateRolePos_S2C 成功");
    else
        Log::Error("UpdateRolePos_S2C 失败");
}

// A failed reply returns early, so the receiver is not called and the role stays where it is
// shown.
void ClientInfoModule::OnSetRolePos_S2C(const SetRolePos_S2C& reply) {
    if (!Succeeded(reply)) {
        Log::Error("SetRolePos_S2C 失败");
        return;
    }
    Log::Info("SetRolePos_S2C 成功");
    // The receiver may be unset, and calling an empty std::function throws. The position is then
    // dropped, not kept for a later receiver. A success without strPos still calls the receiver,
    // with an empty text.
    if (m_RolePosReceiver)
        m_RolePosReceiver(reply.strPos.value_or(""));
}

// Success passes silently: no event and no log line.
void ClientInfoModule::OnSetTransmit_S2C(const SetTransmit_S2C& reply) {
    if (!Succeeded(reply))
        Log::Error("SetTransmit_S2C 失败");
}
