/*
 * Passes each successful reward notice to the installed screen callback, or writes its list to the
 * log when no screen is installed. Nothing is kept for a later screen, and Initialize must run
 * before notices can arrive here.
 */
#include "net/session/ClientRewardModule.h"

#include "base/Log.h"
#include "net/proto/ProtoRecords.h"
#include "net/session/Succeeded.h"
#include "net/socket/NetMsg.h"
#include "state/Common.h"

void ClientRewardModule::Initialize() {
    NetMsg::ListenerMsg(this, &ClientRewardModule::OnRewardItem_S2C);
}

void ClientRewardModule::OnRewardItem_S2C(const RewardItem_S2C& reply) {
    if (!Succeeded(reply)) {
        Log::Error("RewardItem_S2C 失败");
        return;
    }
    if (m_RewardScreen)
        m_RewardScreen(reply.listReward);
    else
        Log::Info("RewardItem_S2C: no reward screen, listReward = " +
                  Common::ListToString(reply.listReward, '|'));
}
