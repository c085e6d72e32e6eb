/*
 * Keeps the role's item list in step with the server and sends requests to spend experience items.
 * UseMonsterExpItem is the checked way in: it tests the level cap, shows a tip on refusal, and
 * otherwise sends the message. The list itself changes when a reply arrives, either replaced whole
 * or merged, and the same event follows in both cases.
 */
#include "net/session/ClientItemModule.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "base/Log.h"
#include "config/JsonModule.h"
#include "net/proto/ProtoRecords.h"
#include "net/session/Succeeded.h"
#include "net/socket/NetMsg.h"
#include "state/Common.h"
#include "state/ItemModule.h"

void ClientItemModule::Initialize() {
    NetMsg::ListenerMsg(this, &ClientItemModule::OnGetAllItem_S2C);
    NetMsg::ListenerMsg(this, &ClientItemModule::OnUseItem_MonsterExp_S2C);
}

void ClientItemModule::GetAllItem_C2S() {
    auto record = std::make_unique<::GetAllItem_C2S>();
    record->id_info = GameManager::Instance()->id_info;
    NetMsg::SendMsg(::GetAllItem_C2S::Id, std::move(record));
}

// Sends without the level check, which UseMonsterExpItem performs first.
void ClientItemModule::UseItem_MonsterExp_C2S(int32_t id_info, int32_t id_monsterSql,
                                              const std::string& itemString) {
    auto record = std::make_unique<::UseItem_MonsterExp_C2S>();
    record->id_info = id_info;
    record->id_monsterSql = id_monsterSql;
    record->itemString = itemString;
    NetMsg::SendMsg(::UseItem_MonsterExp_C2S::Id, std::move(record));
}

// Without a star row there is no cap to judge by; the server decides.
std::optional<LocalRefusal> ClientItemModule::CheckUseMonsterExp(const MonsterInfo& monster) {
    const MonsterStarInfoJsonItem* row =
        JsonModule::Instance()->GetMonsterStarInfoJsonItemByStar(monster.id_quality);
    // The cap itself is refused: with level_max 30, level 29 passes and level 30 does not.
    if (row && monster.level >= row->level_max)
        return LocalRefusal::Tip("精灵等级已达上限");
    return std::nullopt;
}

// True means the request went out, not that the server accepted it; the bag stays unchanged until
// OnUseItem_MonsterExp_S2C.
bool ClientItemModule::UseMonsterExpItem(const MonsterInfo& monster, int32_t id_item, int32_t count) {
    if (std::optional<LocalRefusal> refusal = CheckUseMonsterExp(monster)) {
        refusal->Show();
        return false;
    }
    // Builds a list of one item: id 5 with count 3 becomes "5_3".
    UseItem_MonsterExp_C2S(GameManager::Instance()->id_info, monster.id,
                           Common::Format("{0}_{1}", {std::to_string(id_item), std::to_string(count)}));
    return true;
}

void ClientItemModule::OnGetAllItem_S2C(const GetAllItem_S2C& reply) {
    if (!Succeeded(reply)) {
        Log::Error("GetAllItem_S2C 失败");
        return;
    }
    ItemModule::SetListItemInfo(GameManager::Instance()->roleInfo->listItemInfo, reply.itemString);
    EventCenter::BroadCast(EventListenerType::UpdateAllItemInfo);
}

void ClientItemModule::OnUseItem_MonsterExp_S2C(const UseItem_MonsterExp_S2C& reply) {
    if (!Succeeded(reply)) {
        Log::Info("UseItem_MonsterExp_S2C 失败");
        return;
    }
    Log::Info("UseItem_MonsterExp_S2C 成功");
    // itemString is merged here because it holds just the changed items; SetListItemInfo, used for
    // the full bag, would be the wrong call.
    ItemModule::SetAnyItemInfo(GameManager::Instance()->roleInfo->listItemInfo, reply.itemString);
    EventCenter::BroadCast(EventListenerType::UpdateAllItemInfo);
}
