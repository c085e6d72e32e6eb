/*
 * Shows the tips of one item in a panel next to the tile that was tapped. Init keeps the item's id
 * and places the panel once; Refresh fills the texts by that id and runs again whenever the role's
 * items change, so the count stays current while the panel stays put. Close hands the screen back
 * to the pool.
 */
#include "state/ui/UI_ItemTips.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTraversal.h"
#include "state/ItemModule.h"
#include "state/RoleInfo.h"
#include "state/ui/ScreenWidgets.h"

void UI_ItemTips::Awake() {
    engine::BindClick(*this, "BtnClose", [this] { Close(); });
}

void UI_ItemTips::OnEnable() {
    EventCenter::AddListener(EventListenerType::UpdateAllItemInfo, this, &UI_ItemTips::Refresh);
    EventCenter::AddListener(EventListenerType::CloseAllUI, this, &UI_ItemTips::Close);
}

void UI_ItemTips::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::UpdateAllItemInfo, this, &UI_ItemTips::Refresh);
    EventCenter::RemoveListener(EventListenerType::CloseAllUI, this, &UI_ItemTips::Close);
}

void UI_ItemTips::Init(int32_t itemId, const engine::Node& tile) {
    id_item = itemId;
    // The panel sits beside the tile, on the side with more room.
    auto* panel = engine::FindComponent<engine::RectTransform>(*this, "Panel");
    const engine::Rect tileRect = engine::ScreenRectOf(tile);
    const engine::Rect screenRect = engine::ScreenRectOf(*GetNode());
    // The width is the divisor below, so a screen of no width leaves the panel where it was.
    if (panel && screenRect.Size().x > 0) {
        const float unitsPerPixel = GetComponent<engine::RectTransform>()->Size().x / screenRect.Size().x;
        const engine::Vec2 centre = (tileRect.Center() - screenRect.Center()) * unitsPerPixel;
        const float side = centre.x < 0 ? 1.0f : -1.0f;
        // Half of both widths makes the edges touch. At 0.5 units per pixel, a 200-pixel tile
        // centred 600 pixels left of the middle has centre.x -300; with a panel of 400 units the
        // offset is (100 + 400) / 2 = 250 and the panel's centre lands at -50.
        const float offset = (tileRect.Size().x * unitsPerPixel + panel->Size().x) * 0.5f;
        panel->SetAnchoredPosition({centre.x + side * offset, centre.y});
    }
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
