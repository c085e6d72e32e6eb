/*
 * Translates between the battle screens and the server: method calls become request records, and
 * replies become events. The request side copies ids into a record and, for the two choice
 * messages, filters a list of monsters into MonsterChooseData entries. The reply side mostly runs
 * through Report, which logs the outcome and decides whether an event is raised. Two handlers work
 * the other way round and raise an event on failure, and the reconnect handler raises one in both
 * cases. Initialize must run before replies are expected, as it connects the handlers.
 */
#include "net/session/ClientFightNpcModule.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "base/Log.h"
#include "net/proto/ProtoRecords.h"
#include "net/session/Succeeded.h"
#include "net/socket/NetMsg.h"
#include "state/FightMonsterInfo.h"

#include <string>

namespace {

// Used where the caller passes no role id; the other requests send the id_info they are given.
int32_t LocalRoleId() {
    return GameManager::Instance()->id_info;
}

// For messages that carry just the battle and the role. Record must have id_fight, id_info and a
// static Id.
template <class Record> void SendFightStep(int32_t id_fight, int32_t id_info) {
    auto record = std::make_unique<Record>();
    record->id_fight = id_fight;
    record->id_info = id_info;
    NetMsg::SendMsg(Record::Id, std::move(record));
}

// Takes info_choose by value so that it can be moved into the entry; a caller's temporary text is
// then not copied again.
MonsterChooseData ChoiceOf(const FightMonsterInfo& info, int32_t id_choose, std::string info_choose) {
    MonsterChooseData choice;
    // An entry without a monster is sent with id 0 and not left out. This can happen through
    // ChooseFinish_C2S, while ChooseFMFinish_C2S skips such entries before it gets here.
    choice.id_monsterSql = info.monsterInfo ? info.monsterInfo->id : 0;
    choice.id_choose = id_choose;
    choice.info_choose = std::move(info_choose);
    return choice;
}

// Logs the reply's line and says whether it succeeded.
template <class Reply> bool Report(const Reply& reply, const char* name) {
    // Succeeded yields a pointer that is null for a failed reply. Both outcomes are logged at info
    // level, so a search of the error log does not find these failures.
    const bool ok = Succeeded(reply) != nullptr;
    Log::Info(std::string(name) + (ok ? " 成功" : " 失败"));
    return ok;
}

} // namespace

void ClientFightNpcModule::Initialize() {
    NetMsg::ListenerMsg(this, &ClientFightNpcModule::OnBeginFightNpc_S2C);
    NetMsg::ListenerMsg(this, &ClientFightNpcModule::OnBeginFightArena_S2C);
    NetMsg::ListenerMsg(this, &ClientFightNpcModule::OnBeginFightMonster_S2C);
    NetMsg::ListenerMsg(this, &ClientFightNpcModule::OnBeginFightPlot_S2C);
    NetMsg::ListenerMsg(this, &ClientFightNpcModule::OnChooseFinish_S2C);
    NetMsg::ListenerMsg(this, &ClientFightNpcModule::OnRoundInfo_S2C);
    NetMsg::ListenerMsg(this, &ClientFightNpcModule::OnRoundFinish_S2C);
    NetMsg::ListenerMsg(this, &ClientFightNpcModule::OnChooseFMFinish_S2C);
    NetMsg::ListenerMsg(this, &ClientFightNpcModule::OnSwitchInfo_S2C);
    NetMsg::ListenerMsg(this, &ClientFightNpcModule::OnSwitchFinish_S2C);
    NetMsg::ListenerMsg(this, &ClientFightNpcModule::OnCurFMInfo_S2C);
    NetMsg::ListenerMsg(this, &ClientFightNpcModule::OnFightFinish_S2C);
    NetMsg::ListenerMsg(this, &ClientFightNpcModule::OnFightCatchMonster_S2C);
    NetMsg::ListenerMsg(this, &ClientFightNpcModule::OnConnectAgain_S2C);
}

// Callers choose just the NPC; the role is the local one and the battle type is fixed to NpcBlock.
void ClientFightNpcModule::BeginFightNpc_C2S(int32_t id_npc) {
    auto record = std::make_unique<::BeginFightNpc_C2S>();
    record->id_info = LocalRoleId();
    record->id_npc = id_npc;
    record->id_fightType = static_cast<int32_t>(FightType::NpcBlock);
    NetMsg::SendMsg(::BeginFightNpc_C2S::Id, std::move(record));
}

void ClientFightNpcModule::BeginFightMonster_C2S(int32_t id_info, int32_t id_monster, int32_t id_level) {
    auto record = std::make_unique<::BeginFightMonster_C2S>();
    record->id_info = id_info;
    record->id_monster = id_monster;
    record->id_level = id_level;
    NetMsg::SendMsg(::BeginFightMonster_C2S::Id, std::move(record));
}

void ClientFightNpcModule::BeginFightPlot_C2S(int32_t id_info, int32_t plotType, int32_t id_level) {
    auto record = std::make_unique<::BeginFightPlot_C2S>();
    record->id_info = id_info;
    record->plotType = plotType;
    record->id_level = id_level;
    NetMsg::SendMsg(::BeginFightPlot_C2S::Id, std::move(record));
}

// Pointers in the list must not be null, because team is read from each without a test. The list
// is borrowed: the values are copied into the record, so the entries need not outlive the call.
void ClientFightNpcModule::ChooseFinish_C2S(int32_t id_fight, int32_t id_info,
                                            const std::vector<const FightMonsterInfo*>& list) {
    auto record = std::make_unique<::ChooseFinish_C2S>();
    record->id_fight = id_fight;
    record->id_info = id_info;
    for (const FightMonsterInfo* info : list)
        if (info->team == Team::Team_1)
            record->listMCData.push_back(ChoiceOf(*info, info->curChooseId, info->curChooseInfo));
    NetMsg::SendMsg(::ChooseFinish_C2S::Id, std::move(record));
}

void ClientFightNpcModule::RoundFinish_C2S(int32_t id_fight, int32_t id_info) {
    SendFightStep<::RoundFinish_C2S>(id_fight, id_info);
}

// Builds an entry for a monster that exists, is dead and belongs to ourTeam. The null test on
// monsterInfo has to stay ahead of IsDie. The replacement travels as a special choice: with
// curChooseSwitchId 7, id_choose is SpecialId::SwitchMonster and info_choose is the text "7".
void ClientFightNpcModule::ChooseFMFinish_C2S(int32_t id_fight, int32_t id_info, Team ourTeam,
                                              const std::vector<const FightMonsterInfo*>& list) {
    auto record = std::make_unique<::ChooseFMFinish_C2S>();
    record->id_fight = id_fight;
    record->id_info = id_info;
    for (const FightMonsterInfo* info : list)
        if (info->monsterInfo && info->monsterInfo->IsDie() && info->team == ourTeam)
            record->listMCData.push_back(ChoiceOf(*info, static_cast<int32_t>(SpecialId::SwitchMonster),
                                                  std::to_string(info->curChooseSwitchId)));
    NetMsg::SendMsg(::ChooseFMFinish_C2S::Id, std::move(record));
}

void ClientFightNpcModule::SwitchFinish_C2S(int32_t id_fight, int32_t id_info) {
    SendFightStep<::SwitchFinish_C2S>(id_fight, id_info);
}

// The reply's type, not this argument, selects the event in OnConnectAgain_S2C.
void ClientFightNpcModule::ConnectAgain_C2S(int32_t id_fight, int32_t type) {
    auto record = std::make_unique<::ConnectAgain_C2S>();
    record->id_fight = id_fight;
    record->id_info = LocalRoleId();
    record->type = type;
    NetMsg::SendMsg(::ConnectAgain_C2S::Id, std::move(record));
}

// Passes the whole reply on, so the listener picks out the fields it needs. A failure ends here
// with the log line.
void ClientFightNpcModule::OnBeginFightNpc_S2C(const BeginFightNpc_S2C& reply) {
    if (Report(reply, "BeginFightNpc_S2C"))
        EventCenter::BroadCast(EventListenerType::ToFightNpc, reply);
}

// This class has no request for an arena battle, so the message does not answer a call made here.
void ClientFightNpcModule::OnBeginFightArena_S2C(const BeginFightArena_S2C& reply) {
    if (Report(reply, "BeginFightArena_S2C"))
        EventCenter::BroadCast(EventListenerType::ToFightArena, reply);
}

void ClientFightNpcModule::OnBeginFightMonster_S2C(const BeginFightMonster_S2C& reply) {
    if (Report(reply, "BeginFightMonster_S2C"))
        EventCenter::BroadCast(EventListenerType::ToFightMonster, reply);
}

// Unlike the other starts, this one logs neither outcome and passes on just the battle id and the
// team id.
void ClientFightNpcModule::OnBeginFightPlot_S2C(const BeginFightPlot_S2C& reply) {
    if (Succeeded(reply))
        EventCenter::BroadCast(EventListenerType::ToFight, reply.id_fight, reply.id_team);
}

// A refused list changes nothing on the server: the phase goes on and the choices may be made again.
void ClientFightNpcModule::OnChooseFinish_S2C(const ChooseFinish_S2C& reply) {
    if (!Report(reply, "ChooseFinish_S2C"))
        EventCenter::BroadCast(EventListenerType::FightChoiceRefused);
}

// If the reply holds no fightData, the listener receives a default FightData and still gets the
// round list, so it need not handle an absent value.
void ClientFightNpcModule::OnRoundInfo_S2C(const RoundInfo_S2C& reply) {
    if (Report(reply, "RoundInfo_S2C"))
        EventCenter::BroadCast(EventListenerType::UpdateFightRoundData, reply.fightData.value_or(FightData{}),
                               reply.listRoundData);
}

// The next state comes from the server's toFightState; nothing is worked out locally.
// OnSwitchFinish_S2C raises the same event, so its listener cannot tell from the arguments which
// of the two steps ended.
void ClientFightNpcModule::OnRoundFinish_S2C(const RoundFinish_S2C& reply) {
    if (Report(reply, "RoundFinish_S2C"))
        EventCenter::BroadCast(EventListenerType::SwitchToFightState, reply.toFightState);
}

// Raises the same event as a refused ChooseFinish_S2C, so one listener serves both kinds of
// choice. Success raises nothing.
void ClientFightNpcModule::OnChooseFMFinish_S2C(const ChooseFMFinish_S2C& reply) {
    if (!Report(reply, "ChooseFMFinish_S2C"))
        EventCenter::BroadCast(EventListenerType::FightChoiceRefused);
}

// The counterpart of OnRoundInfo_S2C for monster switches, with the same default for an absent
// fightData.
void ClientFightNpcModule::OnSwitchInfo_S2C(const SwitchInfo_S2C& reply) {
    if (Report(reply, "SwitchInfo_S2C"))
        EventCenter::BroadCast(EventListenerType::UpdateFightSwitchData,
                               reply.fightData.value_or(FightData{}), reply.listSwitchData);
}

void ClientFightNpcModule::OnSwitchFinish_S2C(const SwitchFinish_S2C& reply) {
    if (Report(reply, "SwitchFinish_S2C"))
        EventCenter::BroadCast(EventListenerType::SwitchToFightState, reply.toFightState);
}

// Hands over the list as received, even when it is empty.
void ClientFightNpcModule::OnCurFMInfo_S2C(const CurFMInfo_S2C& reply) {
    if (Report(reply, "CurFMInfo_S2C"))
        EventCenter::BroadCast(EventListenerType::SwitchMonsterData, reply.listFMData);
}

void ClientFightNpcModule::OnFightFinish_S2C(const FightFinish_S2C& reply) {
    if (Report(reply, "FightFinish_S2C"))
        EventCenter::BroadCast(EventListenerType::UpdateFightFinishData, reply);
}

// Just the caught monster's id is passed on, not the reply.
void ClientFightNpcModule::OnFightCatchMonster_S2C(const FightCatchMonster_S2C& reply) {
    if (Report(reply, "FightCatchMonster_S2C"))
        EventCenter::BroadCast(EventListenerType::UpdateFightCatchMonsterId, reply.id_monsterSql);
}

// Not checked: the receiver tells a running battle (true) from one that ended meanwhile (false).
void ClientFightNpcModule::OnConnectAgain_S2C(const ConnectAgain_S2C& reply) {
    // Logged before the outcome is known, so this error line appears for successful replies as
    // well.
    Log::Error("OnConnectAgain_S2C ----------");
    const bool isTrue = Succeeded(reply) != nullptr;
    // A reply without battle data still yields a FightData, so the event has the same two
    // arguments in both outcomes.
    const FightData fightData = reply.fightData.value_or(FightData{});
    // Type 1 selects LogicConnectAgain; 2 and any other value select UpdateConnectAgain.
    const auto event = reply.type == kConnectAfterLogin ? EventListenerType::LogicConnectAgain
                                                        : EventListenerType::UpdateConnectAgain;
    EventCenter::BroadCast(event, isTrue, fightData);
}
