#include "net/session/ClientNpcBlockModule.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "base/Log.h"
#include "net/proto/ProtoRecords.h"
#include "net/session/Succeeded.h"
#include "net/socket/NetMsg.h"

void ClientNpcBlockModule::Initialize() {
    NetMsg::ListenerMsg(this, &ClientNpcBlockModule::OnChangeNpcBlockInfo_S2C);
}

void ClientNpcBlockModule::ChangeNpcBlockInfo_C2S(int32_t id_npcBlock) {
    auto record = std::make_unique<::ChangeNpcBlockInfo_C2S>();
    record->id_info = GameManager::Instance()->id_info;
    record->id_npcBlock = id_npcBlock;
    NetMsg::SendMsg(::ChangeNpcBlockInfo_C2S::Id, std::move(record));
}

// The world's NPC registry removes cleared NPCs (UpdateListNpc) here once the world scene has one;
// until then the broadcast is the whole of the change beyond the role's list.
void ClientNpcBlockModule::OnChangeNpcBlockInfo_S2C(const ChangeNpcBlockInfo_S2C& reply) {
    if (!Succeeded(reply)) {
        Log::Info("ChangeNpcBlockInfo_S2C 失败");
        return;
    }
    GameManager::Instance()->roleInfo->SetNpcBlockId(reply.id_npcBlock);
    EventCenter::BroadCast(EventListenerType::UpdateNpcBlock);
}
