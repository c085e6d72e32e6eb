/*
 * Replaces the role's bag with the server's list, then broadcasts the change, so listeners find
 * the new items in place.
 */
#include "net/ClientItemModule.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "base/Log.h"
#include "net/NetMsg.h"
#include "net/ProtoRecords.h"
#include "state/ItemModule.h"

void ClientItemModule::Initialize() {
    NetMsg::ListenerMsg(ProtoDefine::GetAllItem_S2C, this, &ClientItemModule::OnGetAllItem_S2C);
}

void ClientItemModule::OnGetAllItem_S2C(IProtoRecord* record) {
    auto* reply = dynamic_cast<GetAllItem_S2C*>(record);
    // A record of another type casts to null; like a refused reply, it leaves the bag untouched
    // and broadcasts nothing.
    if (!reply || reply->code != 1) {
        Log::Error("GetAllItem_S2C 失败");
        return;
    }
    ItemModule::SetListItemInfo(GameManager::Instance()->roleInfo->listItemInfo, reply->itemString);
    EventCenter::BroadCast(EventListenerType::UpdateAllItemInfo);
}
