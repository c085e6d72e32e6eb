/*
 * Requests the mission list and claims rewards under the logged-in role's id, and passes each
 * mission list that arrives to GameManager before telling the screens.
 */
#include "net/session/ClientMissionModule.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "base/Log.h"
#include "net/proto/ProtoRecords.h"
#include "net/session/Succeeded.h"
#include "net/socket/NetMsg.h"

void ClientMissionModule::Initialize() {
    NetMsg::ListenerMsg(this, &ClientMissionModule::OnGetAllMissionInfo_S2C);
    NetMsg::ListenerMsg(this, &ClientMissionModule::OnRewardMission_S2C);
}

void ClientMissionModule::GetAllMissionInfo_C2S() {
    auto request = std::make_unique<::GetAllMissionInfo_C2S>();
    request->id_info = GameManager::Instance()->id_info;
    NetMsg::SendMsg(::GetAllMissionInfo_C2S::Id, std::move(request));
}

void ClientMissionModule::RewardMission_C2S(int32_t id_mission) {
    auto request = std::make_unique<::RewardMission_C2S>();
    request->id_info = GameManager::Instance()->id_info;
    request->id_mission = id_mission;
    NetMsg::SendMsg(::RewardMission_C2S::Id, std::move(request));
}

void ClientMissionModule::OnGetAllMissionInfo_S2C(const GetAllMissionInfo_S2C& reply) {
    if (!Succeeded(reply)) {
        Log::Error("客户端收到，获取任务信息 失败");
        return;
    }
    // A reply without dailyData is stored as a default DailyData, not as the previous one. The
    // store comes before the broadcast so that listeners read the new list.
    GameManager::Instance()->UpdateMissionInfo(reply.dailyData.value_or(DailyData{}),
                                               reply.listMissionItemData);
    EventCenter::BroadCast(EventListenerType::UpdateMissionInfo);
}

void ClientMissionModule::OnRewardMission_S2C(const RewardMission_S2C& reply) {
    // Success needs no work here, so a screen that waits for a claim should listen for
    // UpdateMissionInfo instead.
    if (!Succeeded(reply))
        Log::Error("客户端收到，领取任务奖励 失败");
}
