/*
 * Shows one item's name, owned count and description beside a tile. Init stores the item id and
 * places the panel, then Refresh looks the item up in the role's list; the bag event runs Refresh
 * again, so the id is the state that matters between redraws. Both the close button and the
 * CloseAllUI event end in Close.
 */
#include "state/tiles/UI_ItemTips.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "state/ItemModule.h"
#include "state/RoleInfo.h"
#include "state/tiles/ScreenWidgets.h"

void UI_ItemTips::Awake() {
    engine::BindClick(*this, "BtnClose", [this] { Close(); });
}

void UI_ItemTips::OnEnable() {
    EventCenter::AddListener(EventListenerType::UpdateAllItemInfo, this, &UI_ItemTips::Refresh);
    EventCenter::AddListener(EventListenerType::CloseAllUI, this, &UI_ItemTips::Close);
}

// Mirrors OnEnable pair by pair, so a listener added there must also be removed here or it would
// outlive the enabled period.
void UI_ItemTips::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::UpdateAllItemInfo, this, &UI_ItemTips::Refresh);
    EventCenter::RemoveListener(EventListenerType::CloseAllUI, this, &UI_ItemTips::Close);
}

void UI_ItemTips::Init(int32_t itemId, const engine::Node& tile) {
    id_item = itemId;
    screen::PlaceBeside(*this, "Panel", tile);
    Refresh();
}

void UI_ItemTips::Refresh() {
    const RoleInfo& role = *GameManager::Instance()->roleInfo;
    const ItemInfo owned = ItemModule::GetItemInfoById(role.listItemInfo, id_item);
    screen::SetText(*this, "Panel/TextName", screen::ItemName(owned));
    screen::SetText(*this, "Panel/TextNum", screen::NumString(owned));
    screen::SetText(*this, "Panel/TextDes", owned.GetContentString());
}

void UI_ItemTips::Close() {
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
