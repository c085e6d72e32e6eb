#include "net/session/ClientRewardModule.h"

#include "base/Log.h"
#include "net/proto/ProtoRecords.h"
#include "net/socket/NetMsg.h"
#include "state/Common.h"

void ClientRewardModule::Initialize() {
    NetMsg::ListenerMsg(ProtoDefine::RewardItem_S2C, this, &ClientRewardModule::OnRewardItem_S2C);
}

void ClientRewardModule::OnRewardItem_S2C(IProtoRecord* record) {
    auto* reply = dynamic_cast<RewardItem_S2C*>(record);
    if (!reply || reply->code != 1) {
        Log::Error("RewardItem_S2C 失败");
        return;
    }
    if (m_RewardScreen)
        m_RewardScreen(reply->listReward);
    else
        Log::Info("RewardItem_S2C: no reward screen, listReward = " +
                  Common::ListToString(reply->listReward, '|'));
}
