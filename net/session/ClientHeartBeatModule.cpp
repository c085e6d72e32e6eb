/*
 * Connects the heartbeat to its two ends: GameManager triggers the sending through the callback
 * installed here, and a successful reply clears its counter.
 */
#include "net/session/ClientHeartBeatModule.h"

#include "app/GameManager.h"
#include "base/Log.h"
#include "net/proto/ProtoRecords.h"
#include "net/session/Succeeded.h"
#include "net/socket/NetMsg.h"

void ClientHeartBeatModule::Initialize() {
    NetMsg::ListenerMsg(this, &ClientHeartBeatModule::OnHeartBeat_S2C);
    // Through Instance(): the static sender outlives a disposed module.
    GameManager::SetHeartBeatSender([] { Instance().HeartBeat_C2S(); });
}

void ClientHeartBeatModule::HeartBeat_C2S() {
    auto record = std::make_unique<::HeartBeat_C2S>();
    record->id_info = GameManager::Instance()->id_info;
    NetMsg::SendMsg(::HeartBeat_C2S::Id, std::move(record));
}

void ClientHeartBeatModule::OnHeartBeat_S2C(const HeartBeat_S2C& reply) {
    // A failed answer leaves num_heartBeat as it is, so it counts no better than a missing one.
    if (Succeeded(reply))
        GameManager::Instance()->num_heartBeat = 0;
    else
        Log::Error("HeartBeat_S2C 失败");
}
