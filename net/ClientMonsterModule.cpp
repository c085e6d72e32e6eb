/*
 * Hands the server's monster list to the role, then broadcasts the change, so listeners read the
 * updated collection.
 */
#include "net/ClientMonsterModule.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "base/Log.h"
#include "net/NetMsg.h"
#include "net/ProtoRecords.h"

void ClientMonsterModule::Initialize() {
    NetMsg::ListenerMsg(ProtoDefine::GetListUserMonster_S2C, this,
                        &ClientMonsterModule::OnGetListUserMonster_S2C);
}

void ClientMonsterModule::OnGetListUserMonster_S2C(IProtoRecord* record) {
    auto* reply = dynamic_cast<GetListUserMonster_S2C*>(record);
    // A record of another type casts to null; like any code but 1, it ends here with the
    // collection unchanged.
    if (!reply || reply->code != 1) {
        Log::Error("获取怪物列表失败");
        return;
    }
    GameManager::Instance()->roleInfo->UpdateAllMonsterInfo(&reply->list);
    EventCenter::BroadCast(EventListenerType::UpdateAllMonsterInfo);
}
