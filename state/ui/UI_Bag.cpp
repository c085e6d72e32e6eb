/*
 * Shows the role's bag as a grid of pooled slots with a details panel for the selected one.
 * Refresh matches the number of slots to the capacity, refills them from the role's list and ends
 * in ChooseSlot, which moves the mark and fills the panel. Slots report clicks back to ChooseSlot,
 * and the use button leads to the screen chosen by item type. The selection is a position in the
 * list, not an item id, so it can point at another item after the list changes.
 */
#include "state/ui/UI_Bag.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "state/RoleInfo.h"
#include "state/tiles/Item_Item.h"
#include "state/tiles/ScreenWidgets.h"
#include "state/ui/Item_UIBag.h"

namespace {

const RoleInfo& Role() {
    return *GameManager::Instance()->roleInfo;
}

} // namespace

// Types without a screen give an empty string, which ClickUse takes as nothing to open. The
// results are string literals, so the caller owns nothing.
const char* UI_Bag::UseScreenOf(int32_t itemType) {
    switch (static_cast<ItemType>(itemType)) {
    case ItemType::arena_box_1:
    case ItemType::arena_box_2:
    case ItemType::arena_box_3:
    case ItemType::arena_box_4:
        return "UI_Arena";
    case ItemType::monster_exp:
    case ItemType::monster_rough:
    case ItemType::monster_gem:
        return "UI_Monster";
    case ItemType::patch_monster:
        return "UI_ExchangeMonster";
    default:
        return "";
    }
}

void UI_Bag::Awake() {
    m_Content = engine::FindNode(*this, "ScrollView/Content");
    m_Mark = engine::FindNode(*this, "ImgChoose");
    engine::BindClick(*this, "NodeInfo/BtnUse", [this] { ClickUse(); });
    engine::BindClick(*this, "BtnClose", [this] { Close(); });
}

// Enabling goes through Init and selects the first slot again, while an update event calls Refresh
// alone and keeps the selection.
void UI_Bag::OnEnable() {
    EventCenter::AddListener(EventListenerType::UpdateAllItemInfo, this, &UI_Bag::Refresh);
    EventCenter::AddListener(EventListenerType::UpdateRoleInfo, this, &UI_Bag::Refresh);
    EventCenter::AddListener(EventListenerType::CloseAllUI, this, &UI_Bag::Close);
    Init();
}

void UI_Bag::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::UpdateAllItemInfo, this, &UI_Bag::Refresh);
    EventCenter::RemoveListener(EventListenerType::UpdateRoleInfo, this, &UI_Bag::Refresh);
    EventCenter::RemoveListener(EventListenerType::CloseAllUI, this, &UI_Bag::Close);
}

void UI_Bag::Init() {
    curChooseIndex = 0;
    Refresh();
}

// The pointer leads into the role's own vector, so use it at once and do not keep it across a
// change of the list. Null means a free slot or an index out of range.
const ItemInfo* UI_Bag::ItemAt(int slot) const {
    const auto& bag = Role().listItemInfo;
    return slot >= 0 && slot < static_cast<int>(bag.size()) ? &bag[slot] : nullptr;
}

void UI_Bag::Refresh() {
    const RoleInfo& role = Role();
    // A bag over its capacity still shows every entry.
    const size_t capacity =
        std::max(static_cast<size_t>(std::max(0, role.count_item)), role.listItemInfo.size());
    PoolManager& pool = *PoolManager::Instance();
    // With 20 places and 23 entries there are 23 slots; if the entries then drop to 18, the last
    // three go back to the pool and 20 remain.
    while (m_Slots.size() > capacity) {
        pool.putPoolObj(m_Slots.back()->GetNode(), PoolType::GameUI);
        m_Slots.pop_back();
    }
    while (m_Slots.size() < capacity) {
        auto* slot = pool.GetPoolObj<Item_UIBag>("Item_UIBag", PoolType::GameUI, m_Content);
        if (!slot)
            break;
        // The handler belongs to this bag, so it is set on a slot as it comes from the pool.
        slot->onChoose = [this](int chosen) { ChooseSlot(chosen); };
        m_Slots.push_back(slot);
    }
    for (size_t i = 0; i < m_Slots.size(); ++i)
        m_Slots[i]->Init(static_cast<int>(i), ItemAt(static_cast<int>(i)));
    screen::SetText(*this, "TextCount",
                    screen::Ratio(static_cast<int64_t>(role.listItemInfo.size()), role.count_item));
    // Selecting the same position again updates the panel's count, or hides the panel if the slot
    // has become empty.
    ChooseSlot(curChooseIndex);
}

// A free slot can be selected too: it gets the mark, but the details panel is hidden.
void UI_Bag::ChooseSlot(int slot) {
    curChooseIndex = slot;
    const ItemInfo* item = ItemAt(slot);
    screen::SetShown(*this, "NodeInfo", item != nullptr);
    const bool onSlot = slot >= 0 && slot < static_cast<int>(m_Slots.size());
    m_Mark->SetActive(onSlot);
    if (onSlot) {
        m_Mark->SetParent(m_Slots[slot]->GetNode());
        // Behind the tile, a frame around it that covers none of its texts.
        m_Mark->SetAsFirstSibling();
        m_Mark->SetLocalPosition({0, 0, 0});
    }
    if (!item)
        return;
    if (auto* tile = engine::FindComponent<Item_Item>(*this, "NodeInfo/Item_Item"))
        tile->Init(*item, ItemActiveType::BagInfo);
    screen::SetText(*this, "NodeInfo/TextName", screen::ItemName(*item));
    screen::SetText(*this, "NodeInfo/TextNum", screen::NumString(*item));
    screen::SetText(*this, "NodeInfo/TextDes", item->GetContentString());
    screen::SetShown(*this, "NodeInfo/BtnUse", item->infoJson && item->infoJson->isBagUse == 1);
}

void UI_Bag::ClickUse() {
    screen::PlaySound(SoundType::Button_Click);
    const ItemInfo* item = ItemAt(curChooseIndex);
    if (!item || !item->infoJson)
        return;
    const std::string key = UseScreenOf(item->infoJson->itemType);
    // A screen that cannot be made leaves the bag open; the pool logs why.
    if (!key.empty() && PoolManager::Instance()->GetPoolUI(key))
        Close();
}

// The mark sits under the selected slot while the bag is open. It returns to the bag's own node
// first, so that a slot given back at the next opening does not take it along.
void UI_Bag::Close() {
    m_Mark->SetParent(GetNode());
    m_Mark->SetActive(false);
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
