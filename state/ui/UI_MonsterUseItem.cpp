/*
 * Lets the player spend experience items on one monster. The upper part shows the monster, looked
 * up by its id each time, and the list holds one row per item of the experience type. The two
 * halves refresh separately: monster updates redraw the header and item updates the rows. A row's
 * click travels through UseItem to the item module, and the visible result comes back with those
 * events.
 */
#include "state/ui/UI_MonsterUseItem.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "net/session/ClientItemModule.h"
#include "state/GameMath.h"
#include "state/ItemModule.h"
#include "state/MonsterModule.h"
#include "state/RoleInfo.h"
#include "state/tiles/ScreenWidgets.h"
#include "state/ui/Item_PanelMonster.h"
#include "state/ui/Item_UseItem.h"

namespace {

const RoleInfo& Role() {
    return *GameManager::Instance()->roleInfo;
}

} // namespace

void UI_MonsterUseItem::Awake() {
    m_Content = engine::FindNode(*this, "Panel/ScrollView/Content");
    engine::BindClick(*this, "Panel/BtnClose", [this] { Close(); });
}

void UI_MonsterUseItem::OnEnable() {
    EventCenter::AddListener(EventListenerType::UpdateAllMonsterInfo, this,
                             &UI_MonsterUseItem::RefreshMonster);
    EventCenter::AddListener(EventListenerType::UpdateAllItemInfo, this, &UI_MonsterUseItem::RefreshItems);
    EventCenter::AddListener(EventListenerType::CloseAllUI, this, &UI_MonsterUseItem::Close);
}

void UI_MonsterUseItem::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::UpdateAllMonsterInfo, this,
                                &UI_MonsterUseItem::RefreshMonster);
    EventCenter::RemoveListener(EventListenerType::UpdateAllItemInfo, this, &UI_MonsterUseItem::RefreshItems);
    EventCenter::RemoveListener(EventListenerType::CloseAllUI, this, &UI_MonsterUseItem::Close);
}

void UI_MonsterUseItem::Init(int32_t monsterId) {
    // Both the header and a later UseItem find their monster through this id, so it is set before
    // anything is drawn.
    id_monsterSql = monsterId;
    RefreshMonster();
    RefreshItems();
}

void UI_MonsterUseItem::RefreshMonster() {
    const MonsterInfo* monster = MonsterModule::GetMonsterInfoById(Role().listMonsterInfo, id_monsterSql);
    // The header keeps its last values if the monster is gone; the rows are not affected.
    if (!monster)
        return;
    screen::SetText(*this, "Panel/TextLevel", monster->LevelToShowString());
    screen::SetText(*this, "Panel/TextName", screen::MonsterName(*monster));
    screen::SetText(*this, "Panel/TextHp", screen::Ratio(monster->curHp, monster->maxHp));
    screen::SetText(*this, "Panel/TextExp",
                    screen::Ratio(monster->exp, GameMath::GetMonsterNextLevelExp(monster->level)));
    const std::vector<int32_t> stats = Item_PanelMonster::Stats(*monster);
    for (int i = 0; i < 6; ++i)
        screen::SetText(*this, "Panel/NodeStat/Stat" + std::to_string(i) + "/TextNum",
                        std::to_string(stats[i]));
}

void UI_MonsterUseItem::RefreshItems() {
    const std::vector<ItemInfo> items =
        ItemModule::GetListItemInfoByItemType(Role().listItemInfo, ItemType::monster_exp);
    PoolManager& pool = *PoolManager::Instance();
    // Existing rows are reused and just the difference is exchanged with the pool. Going from 5
    // rows to 3 items returns the last two; going from 3 to 5 fetches two more.
    while (m_Rows.size() > items.size()) {
        pool.putPoolObj(m_Rows.back()->GetNode(), PoolType::GameUI);
        m_Rows.pop_back();
    }
    while (m_Rows.size() < items.size()) {
        auto* row = pool.GetPoolObj<Item_UseItem>("Item_UseItem", PoolType::GameUI, m_Content);
        if (!row)
            break;
        // Set once per fetched row and kept while the row is reused. The item's id comes with the
        // call, so the callback stays right when Init gives the row another item.
        row->onUse = [this](int32_t id_item, int32_t count) { UseItem(id_item, count); };
        m_Rows.push_back(row);
    }
    // Bounded by the rows, not the items: the pool may have given too few, and the first loop has
    // made sure there are never more rows than items.
    for (size_t i = 0; i < m_Rows.size(); ++i)
        m_Rows[i]->Init(items[i]);
}

void UI_MonsterUseItem::UseItem(int32_t id_item, int32_t count) {
    screen::PlaySound(SoundType::Button_Click);
    // Looked up at the click, because the monster may have left the collection while the screen
    // was open; then the sound plays but no item is used.
    const MonsterInfo* monster = MonsterModule::GetMonsterInfoById(Role().listMonsterInfo, id_monsterSql);
    if (monster)
        ClientItemModule::Instance().UseMonsterExpItem(*monster, id_item, count);
}

void UI_MonsterUseItem::Close() {
    // The rows stay in m_Rows under the pooled screen, and the next Init adjusts them.
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
