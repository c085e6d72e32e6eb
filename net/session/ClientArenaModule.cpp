/*
 * Sends the arena requests and turns the replies into stored data, events or log lines. A request
 * method builds a record stamped with the local role's id through NewRequest, fills in its
 * arguments and hands it to Send. Answers reach the handlers that Initialize registers, so that
 * call has to come before the first reply. The arena record goes into GameManager and the ranking
 * into this object; both are stored before their event goes out, because listeners may read them
 * at once.
 */
#include "net/session/ClientArenaModule.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "base/Log.h"
#include "net/proto/ProtoRecords.h"
#include "net/session/Succeeded.h"
#include "net/socket/NetMsg.h"

#include <string_view>

namespace {

// Reads the role id from GameManager at the moment of the call, so a request built before that id
// is set carries the old value. Request must have an id_info field.
template <class Request> std::unique_ptr<Request> NewRequest() {
    auto request = std::make_unique<Request>();
    request->id_info = GameManager::Instance()->id_info;
    return request;
}

// Takes ownership, so the caller's pointer is empty afterwards. Id is read from the type, not from
// the object, so moving request in the same argument list cannot disturb it.
template <class Request> void Send(std::unique_ptr<Request> request) {
    NetMsg::SendMsg(Request::Id, std::move(request));
}

// Returns the outcome as well as logging it, so that a handler can react to a failure without
// testing the reply again.
template <class Reply>
bool LogOutcome(const Reply& reply, std::string_view success, std::string_view failure) {
    const bool succeeded = Succeeded(reply);
    if (succeeded)
        Log::Info(success);
    else
        Log::Error(failure);
    return succeeded;
}

} // namespace

void ClientArenaModule::Initialize() {
    NetMsg::ListenerMsg(this, &ClientArenaModule::OnGetArenaData_S2C);
    NetMsg::ListenerMsg(this, &ClientArenaModule::OnUpOrDownArenaFightMonster_S2C);
    NetMsg::ListenerMsg(this, &ClientArenaModule::OnSortArenaFightMonsterTeam_S2C);
    NetMsg::ListenerMsg(this, &ClientArenaModule::OnArenaMatch_S2C);
    NetMsg::ListenerMsg(this, &ClientArenaModule::OnMatchNpc_S2C);
    NetMsg::ListenerMsg(this, &ClientArenaModule::OnUnlockArenaBox_S2C);
    NetMsg::ListenerMsg(this, &ClientArenaModule::OnFinishArenaBox_S2C);
    NetMsg::ListenerMsg(this, &ClientArenaModule::OnOpenArenaBox_S2C);
    NetMsg::ListenerMsg(this, &ClientArenaModule::OnGetRankInfo_S2C);
}

// The leading :: picks the global record type; inside this class the bare name would find the
// method of the same name.
void ClientArenaModule::GetArenaData_C2S() {
    Send(NewRequest<::GetArenaData_C2S>());
}

void ClientArenaModule::UpOrDownArenaFightMonster_C2S(int32_t id_monsterSql, int32_t id_pos) {
    auto request = NewRequest<::UpOrDownArenaFightMonster_C2S>();
    request->id_monsterSql = id_monsterSql;
    request->id_pos = id_pos;
    Send(std::move(request));
}

void ClientArenaModule::SortArenaFightMonsterTeam_C2S(int32_t id_pos1, int32_t id_pos2) {
    auto request = NewRequest<::SortArenaFightMonsterTeam_C2S>();
    request->id_pos1 = id_pos1;
    request->id_pos2 = id_pos2;
    Send(std::move(request));
}

void ClientArenaModule::ArenaMatch_C2S(bool isSure) {
    auto request = NewRequest<::ArenaMatch_C2S>();
    request->isSure = isSure;
    Send(std::move(request));
}

// The record sent is MatchNpc_C2S, whose name differs from the method's.
void ClientArenaModule::MatchActorOrNpc_C2S(int32_t type) {
    auto request = NewRequest<::MatchNpc_C2S>();
    request->type = type;
    Send(std::move(request));
}

void ClientArenaModule::UnlockArenaBox_C2S(int32_t index) {
    auto request = NewRequest<::UnlockArenaBox_C2S>();
    request->index = index;
    Send(std::move(request));
}

void ClientArenaModule::FinishArenaBox_C2S() {
    Send(NewRequest<::FinishArenaBox_C2S>());
}

void ClientArenaModule::OpenArenaBox_C2S(int32_t index) {
    auto request = NewRequest<::OpenArenaBox_C2S>();
    request->index = index;
    Send(std::move(request));
}

void ClientArenaModule::GetRankInfo_C2S() {
    Send(NewRequest<::GetRankInfo_C2S>());
}

void ClientArenaModule::UpdateRankInfo(const std::vector<std::string>& listString, int32_t mine) {
    // The new ranking replaces the old one and keeps the order of listString, so row i of the text
    // becomes index i. Pointers handed out earlier by GetRankInfoByIndex are invalid from here on.
    listArenaRankInfo.clear();
    for (const std::string& row : listString) {
        ArenaRankInfo info;
        info.Init(row);
        listArenaRankInfo.push_back(std::move(info));
    }
    num_mine = mine;
}

const ArenaRankInfo* ClientArenaModule::GetRankInfoByIndex(int32_t index) const {
    // With three rows, 0 to 2 give a row, while -1 and 3 give nullptr. The negative test comes
    // first, so the cast to size_t sees no negative number.
    if (index < 0 || static_cast<size_t>(index) >= listArenaRankInfo.size())
        return nullptr;
    return &listArenaRankInfo[static_cast<size_t>(index)];
}

void ClientArenaModule::OnGetArenaData_S2C(const GetArenaData_S2C& reply) {
    // A success without data counts as a failure too, since data is dereferenced below.
    if (!Succeeded(reply) || !reply.data) {
        Log::Error("GetArenaData_S2C 失败");
        return;
    }
    GameManager::Instance()->UpdateArenaInfo(*reply.data);
    EventCenter::BroadCast(EventListenerType::UpdateArenaInfo);
}

void ClientArenaModule::OnUpOrDownArenaFightMonster_S2C(const UpOrDownArenaFightMonster_S2C& reply) {
    LogOutcome(reply, "客户端收到，更换队伍成员成功", "客户端收到，更换队伍成员失败");
}

void ClientArenaModule::OnSortArenaFightMonsterTeam_S2C(const SortArenaFightMonsterTeam_S2C& reply) {
    LogOutcome(reply, "客户端收到，修改队伍位置成功", "客户端收到，修改队伍位置失败");
}

void ClientArenaModule::OnArenaMatch_S2C(const ArenaMatch_S2C& reply) {
    LogOutcome(reply, "客户端收到，匹配对战成功", "客户端收到，匹配对战失败");
}

void ClientArenaModule::OnMatchNpc_S2C(const MatchNpc_S2C& reply) {
    LogOutcome(reply, "客户端收到，MatchNpc_S2C成功", "客户端收到，MatchNpc_S2C失败");
}

void ClientArenaModule::OnUnlockArenaBox_S2C(const UnlockArenaBox_S2C& reply) {
    LogOutcome(reply, "客户端收到，解锁宝箱成功", "客户端收到，解锁宝箱失败");
}

// A refused finish (a device clock ahead of the server's) redraws the boxes from the stored end time.
void ClientArenaModule::OnFinishArenaBox_S2C(const FinishArenaBox_S2C& reply) {
    // This is the event OnGetArenaData_S2C sends, but no stored data has changed here.
    if (!LogOutcome(reply, "客户端收到，宝箱完成解锁成功", "客户端收到，宝箱完成解锁失败"))
        EventCenter::BroadCast(EventListenerType::UpdateArenaInfo);
}

void ClientArenaModule::OnOpenArenaBox_S2C(const OpenArenaBox_S2C& reply) {
    LogOutcome(reply, "客户端收到，宝箱完成开启成功", "客户端收到，宝箱完成开启失败");
}

void ClientArenaModule::OnGetRankInfo_S2C(const GetRankInfo_S2C& reply) {
    // A failed reply leaves the previous rows and num_mine in place and raises no event.
    if (!Succeeded(reply)) {
        Log::Error("客户端收到，GetRankInfo_S2C失败");
        return;
    }
    Log::Info("客户端收到，GetRankInfo_S2C成功");
    UpdateRankInfo(reply.listRank, reply.num_mine);
    EventCenter::BroadCast(EventListenerType::UpdateArenaRank);
}
