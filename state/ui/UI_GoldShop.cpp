/*
 * Sells the rows of the gold shop table. Enabling makes one tile per row and selects the first;
 * the selected position and the amount are the state shared by the details panel, the step buttons
 * and the purchase. ChooseOffer and ChangeNum alter that state and then call RefreshDetails, which
 * redraws the panel from it. ClickBuy sends the same state on, so the panel shows what will be
 * bought.
 */
#include "state/ui/UI_GoldShop.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "net/session/ClientOtherModule.h"
#include "state/ItemModule.h"
#include "state/RoleInfo.h"
#include "state/tiles/Item_Item.h"
#include "state/tiles/Item_TopMoney.h"
#include "state/tiles/ScreenWidgets.h"
#include "state/ui/Item_GoldShop.h"

#include <algorithm>

namespace {

const std::vector<GoldShopInfoJsonItem>& Rows() {
    return JsonModule::Instance()->listGoldShopInfoJson;
}

} // namespace

void UI_GoldShop::Awake() {
    m_Content = engine::FindNode(*this, "ScrollView/Content");
    engine::BindClick(*this, "NodeInfo/BtnMinusMany", [this] { ChangeNum(-kLargeStep); });
    engine::BindClick(*this, "NodeInfo/BtnMinus", [this] { ChangeNum(-kSmallStep); });
    engine::BindClick(*this, "NodeInfo/BtnPlus", [this] { ChangeNum(kSmallStep); });
    engine::BindClick(*this, "NodeInfo/BtnPlusMany", [this] { ChangeNum(kLargeStep); });
    engine::BindClick(*this, "NodeInfo/BtnBuy", [this] { ClickBuy(); });
    engine::BindClick(*this, "BtnClose", [this] { Close(); });
    if (auto* money = engine::FindComponent<Item_TopMoney>(*this, "Item_TopMoney"))
        money->ShowBackground(false);
}

void UI_GoldShop::OnEnable() {
    // Only the details depend on owned items, so an update redraws the panel and keeps the chosen
    // offer and amount.
    EventCenter::AddListener(EventListenerType::UpdateAllItemInfo, this, &UI_GoldShop::RefreshDetails);
    EventCenter::AddListener(EventListenerType::CloseAllUI, this, &UI_GoldShop::Close);
    const auto& rows = Rows();
    // Tiles stay in m_Offers after closing, so a later opening takes from the pool only what is
    // still lacking.
    while (m_Offers.size() < rows.size()) {
        auto* offer =
            PoolManager::Instance()->GetPoolObj<Item_GoldShop>("Item_GoldShop", PoolType::GameUI, m_Content);
        if (!offer)
            break;
        offer->onChoose = [this](int chosen) { ChooseOffer(chosen); };
        m_Offers.push_back(offer);
    }
    for (size_t i = 0; i < m_Offers.size(); ++i)
        m_Offers[i]->Init(static_cast<int>(i), rows[i]);
    // With an empty table this returns at once and leaves the panel as it is.
    ChooseOffer(0);
}

void UI_GoldShop::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::UpdateAllItemInfo, this, &UI_GoldShop::RefreshDetails);
    EventCenter::RemoveListener(EventListenerType::CloseAllUI, this, &UI_GoldShop::Close);
}

// Choosing an offer, even the current one again, sets the amount back to 1, so a large amount is
// not carried over to another item.
void UI_GoldShop::ChooseOffer(int offer) {
    if (offer < 0 || offer >= static_cast<int>(m_Offers.size()))
        return;
    curChooseIndex = offer;
    curNum = 1;
    for (size_t i = 0; i < m_Offers.size(); ++i)
        m_Offers[i]->SetMarked(static_cast<int>(i) == offer);
    RefreshDetails();
}

void UI_GoldShop::ChangeNum(int32_t step) {
    // The amount stays at 1 or more: stepping by -5 from 3 gives -2, which becomes 1.
    curNum = std::max(1, curNum + step);
    RefreshDetails();
}

void UI_GoldShop::RefreshDetails() {
    const auto& rows = Rows();
    // Covers an empty table, where even index 0 has no row.
    if (curChooseIndex >= static_cast<int>(rows.size()))
        return;
    const GoldShopInfoJsonItem& row = rows[curChooseIndex];
    ItemInfo item;
    // This item exists only to show the offer's tile, name and description; the owned count comes
    // from the separate lookup in the bag.
    item.Init(row.id_item, 1, "");
    if (auto* tile = engine::FindComponent<Item_Item>(*this, "NodeInfo/Item_Item"))
        tile->Init(item, ItemActiveType::BagInfo);
    const ItemInfo owned =
        ItemModule::GetItemInfoById(GameManager::Instance()->roleInfo->listItemInfo, row.id_item);
    screen::SetText(*this, "NodeInfo/TextName", screen::ItemName(item));
    screen::SetText(*this, "NodeInfo/TextOwned", screen::NumString(owned));
    screen::SetText(*this, "NodeInfo/TextDes", item.GetContentString());
    screen::SetText(*this, "NodeInfo/TextNum", std::to_string(curNum));
    // Widening before the multiplication keeps a large total exact: 50000 pieces at 50000 cost
    // 2500000000, more than a signed 32-bit value holds.
    screen::SetText(*this, "NodeInfo/TextPrice", std::to_string(static_cast<int64_t>(curNum) * row.money));
}

void UI_GoldShop::ClickBuy() {
    screen::PlaySound(SoundType::Button_Click);
    const auto& rows = Rows();
    // Sends the row's own id, not its position in the list, together with the amount; the price is
    // not passed. The shop stays open for further purchases.
    if (curChooseIndex < static_cast<int>(rows.size()))
        ClientOtherModule::Instance().BuyGoldShopItem(rows[curChooseIndex].id, curNum);
}

void UI_GoldShop::Close() {
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
