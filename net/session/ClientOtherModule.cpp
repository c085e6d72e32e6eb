/*
 * Covers the role's other info, the exchange of items for monsters, gold shop purchases and the
 * guide step. An exchange or purchase is first checked against the local bag, gold and config
 * rows, and a refusal is shown without sending anything. An exchange then asks the player to
 * confirm the exact items to be used, while a purchase is sent at once. The replies store other
 * info, open the new monster's screen or report the result.
 */
#include "net/session/ClientOtherModule.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "app/TipsModule.h"
#include "base/Log.h"
#include "config/JsonModule.h"
#include "net/proto/ProtoRecords.h"
#include "net/session/Succeeded.h"
#include "net/socket/NetMsg.h"
#include "state/Common.h"
#include "state/ItemModule.h"
#include "state/MonsterModule.h"

#include <algorithm>

namespace {

int32_t RoleId() {
    return GameManager::Instance()->id_info;
}

// An id without a config row gives an empty name, so a question can still be built.
std::string ItemName(int32_t id_item) {
    const ItemInfoJsonItem* row = JsonModule::Instance()->GetItemInfoJsonItemById(id_item);
    return row ? JsonModule::Instance()->GetLanguageStrById(row->idL_name) : std::string();
}

// The pointer refers to the row inside JsonModule's list, so it is valid only while that list is
// unchanged; null means no such offer.
const GoldShopInfoJsonItem* GoldShopRow(int32_t id_goldShop) {
    const auto& rows = JsonModule::Instance()->listGoldShopInfoJson;
    auto found = std::find_if(rows.begin(), rows.end(),
                              [id_goldShop](const auto& row) { return row.id == id_goldShop; });
    return found == rows.end() ? nullptr : &*found;
}

} // namespace

void ClientOtherModule::Initialize() {
    NetMsg::ListenerMsg(this, &ClientOtherModule::OnGetOtherInfo_S2C);
    NetMsg::ListenerMsg(this, &ClientOtherModule::OnExchangeMonster_S2C);
    NetMsg::ListenerMsg(this, &ClientOtherModule::OnBuyItemByGoldShop_S2C);
    NetMsg::ListenerMsg(this, &ClientOtherModule::OnChangeGuide_S2C);
}

void ClientOtherModule::GetOtherInfo_C2S() {
    auto record = std::make_unique<::GetOtherInfo_C2S>();
    record->id_info = RoleId();
    NetMsg::SendMsg(::GetOtherInfo_C2S::Id, std::move(record));
}

void ClientOtherModule::ExchangeMonster_C2S(int32_t id_monster, int32_t index) {
    auto record = std::make_unique<::ExchangeMonster_C2S>();
    record->id_info = RoleId();
    record->id_monster = id_monster;
    record->id_index = index;
    NetMsg::SendMsg(::ExchangeMonster_C2S::Id, std::move(record));
}

void ClientOtherModule::BuyItemByGoldShop_C2S(int32_t id_goldShop, int32_t num) {
    auto record = std::make_unique<::BuyItemByGoldShop_C2S>();
    record->id_info = RoleId();
    record->id_goldShop = id_goldShop;
    record->num = num;
    NetMsg::SendMsg(::BuyItemByGoldShop_C2S::Id, std::move(record));
}

void ClientOtherModule::ChangeGuide_C2S() {
    auto record = std::make_unique<::ChangeGuide_C2S>();
    record->id_info = RoleId();
    NetMsg::SendMsg(::ChangeGuide_C2S::Id, std::move(record));
}

// An offer the species' row does not have (fewer than three counts, an index outside them) is one
// the exchange screen never shows, so picking it does nothing.
ClientOtherModule::ExchangeChoice ClientOtherModule::CheckExchange(const std::vector<ItemInfo>& bag,
                                                                   int32_t id_monster, int32_t index) {
    const MonsterInfoJsonItem* row = JsonModule::Instance()->GetMonsterInfoJsonItemById(id_monster);
    const std::vector<int32_t> listExNum =
        row ? Common::StringToListInt(row->exchangeNum, '_') : std::vector<int32_t>{};
    // An unknown species has an empty count list and is turned away here, which is why row can be
    // dereferenced below without another test.
    if (listExNum.size() < 3 || index < 0 || static_cast<size_t>(index) >= listExNum.size())
        return {LocalRefusal{}, {}};
    const int32_t needed = listExNum[static_cast<size_t>(index)];
    const int32_t patches = ItemModule::GetItemInfoById(bag, row->id_exchange).num;
    const int32_t commons = ItemModule::GetItemInfoById(bag, id_common).num;
    // The items of id_common make up for missing id_exchange items. The sum is taken in 64 bits so
    // that two large counts cannot overflow.
    if (static_cast<int64_t>(patches) + commons < needed)
        return {LocalRefusal::Tip("碎片不足"), {}};
    // The species' own items are used up first. With counts "10_20_30", index 1, 15 own items and
    // 8 common ones, 20 are needed and 23 are there, so the question names 15 and 5. With 20 or
    // more own items the common ones are left out.
    if (patches < needed)
        return {std::nullopt, Common::Format("是否使用{0}个{1}和{2}个{3}进行兑换?",
                                             {std::to_string(patches), ItemName(row->id_exchange),
                                              std::to_string(needed - patches), ItemName(id_common)})};
    return {std::nullopt, Common::Format("是否使用{0}个{1}进行兑换?",
                                         {std::to_string(needed), ItemName(row->id_exchange)})};
}

void ClientOtherModule::ClickExchange(int32_t id_monster, int32_t index) {
    ExchangeChoice choice = CheckExchange(GameManager::Instance()->roleInfo->listItemInfo, id_monster, index);
    if (choice.refusal) {
        choice.refusal->Show();
        return;
    }
    // The choice is captured by value because the player confirms after this method has returned.
    // Only the species and index are sent, not the amounts named in the question.
    PoolManager::Instance()->ShowUIConfirm(
        choice.question, [this, id_monster, index] { ExchangeMonster_C2S(id_monster, index); });
}

// An offer that is not in the shop or a number of units below one is nothing the shop screen offers.
std::optional<LocalRefusal> ClientOtherModule::CheckBuyGoldShop(const RoleInfo& role, int32_t id_goldShop,
                                                                int32_t units) {
    const GoldShopInfoJsonItem* row = GoldShopRow(id_goldShop);
    if (!row || units < 1)
        return LocalRefusal{};
    // The product is widened before multiplying: 3 units at 1000 need 3000 gold, and large orders
    // do not wrap round to a small price. Having exactly the price is enough.
    if (role.gold < static_cast<int64_t>(units) * row->money)
        return LocalRefusal::Tip("金币不足");
    return std::nullopt;
}

// The count sent is in units of the offer. True means the request went out; the reply handler
// shows the success tip.
bool ClientOtherModule::BuyGoldShopItem(int32_t id_goldShop, int32_t units) {
    if (std::optional<LocalRefusal> refusal =
            CheckBuyGoldShop(*GameManager::Instance()->roleInfo, id_goldShop, units)) {
        refusal->Show();
        return false;
    }
    BuyItemByGoldShop_C2S(id_goldShop, units);
    return true;
}

void ClientOtherModule::OnGetOtherInfo_S2C(const GetOtherInfo_S2C& reply) {
    if (!Succeeded(reply)) {
        Log::Info("GetOtherInfo_S2C 失败");
        return;
    }
    // Stored before the broadcast, so listeners of UpdateOtherInfo read the new data.
    GameManager::Instance()->otherInfo.Init(reply.otherData);
    EventCenter::BroadCast(EventListenerType::UpdateOtherInfo);
}

void ClientOtherModule::OnExchangeMonster_S2C(const ExchangeMonster_S2C& reply) {
    if (!Succeeded(reply)) {
        Log::Info("ExchangeMonster_S2C 失败");
        return;
    }
    const MonsterInfo* monster = MonsterModule::GetMonsterInfoById(
        GameManager::Instance()->roleInfo->listMonsterInfo, reply.id_monsterSql);
    // The reply carries just an id, so the monster must already be in the role's list when it
    // arrives; otherwise no screen opens. The screen callback is optional and is skipped while
    // unset.
    if (monster && m_NewMonsterScreen)
        m_NewMonsterScreen(*monster);
}

void ClientOtherModule::OnBuyItemByGoldShop_S2C(const BuyItemByGoldShop_S2C& reply) {
    if (Succeeded(reply))
        TipsModule::Instance()->AddTips("购买成功");
    else
        Log::Info("BuyItemByGoldShop_S2C 失败");
}

void ClientOtherModule::OnChangeGuide_S2C(const ChangeGuide_S2C& reply) {
    // Success changes nothing in this handler; a failure is only logged.
    if (!Succeeded(reply))
        Log::Info("OnChangeGuide_S2C 失败");
}
