/*
 * Fills a scroll list with a pooled row per monster type, marks the current portrait and asks the
 * server for a new one. OnEnable rebuilds the rows and picks the start choice; row clicks then
 * reach ChooseItem through EventCenter, and ClickSwitch acts on curChooseIndex. A single mark node
 * moves from row to row, so ParkMark has to bring it home before rows or panel return to the pool.
 */
#include "net/ui/UI_SwitchRoleIcon.h"

#include "app/AudioModule.h"
#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "app/TipsModule.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "net/session/ClientInfoModule.h"
#include "net/ui/Item_RoleIcon.h"
#include "state/MonsterInfo.h"

#include <algorithm>

namespace {

// Compares type ids, so one owned monster of a type unlocks its icon and duplicates change
// nothing.
bool RoleOwns(const RoleInfo& role, int32_t id_monster) {
    return std::any_of(role.listMonsterInfo.begin(), role.listMonsterInfo.end(),
                       [id_monster](const auto& monster) { return monster->id_monster == id_monster; });
}

} // namespace

void UI_SwitchRoleIcon::Awake() {
    m_Content = engine::FindNode(*this, "ScrollView/Content");
    m_Mark = engine::FindNode(*this, "ImgChoose");
    engine::BindClick(*this, "BtnSwitch", [this] { ClickSwitch(); });
    engine::BindClick(*this, "BtnClose", [this] { ClickClose(); });
}

void UI_SwitchRoleIcon::OnEnable() {
    EventCenter::AddListener(EventListenerType::ClickRoleIconItem, this, &UI_SwitchRoleIcon::ChooseItem);
    EventCenter::AddListener(EventListenerType::CloseAllUI, this, &UI_SwitchRoleIcon::OnCloseAllUI);
    // Comes before ResizeList, which could otherwise pool a row with the mark still attached to
    // it.
    ParkMark();
    const auto& rows = JsonModule::Instance()->listMonsterInfoJson;
    ResizeList(rows.size());
    const RoleInfo& role = *GameManager::Instance()->roleInfo;
    // Row 0 is the fallback choice when no row's id equals the role's id_icon.
    int current = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        listItemSc[i]->Init(static_cast<int>(i), rows[i].iconName, rows[i].id, RoleOwns(role, rows[i].id));
        if (rows[i].id == role.id_icon)
            current = static_cast<int>(i);
    }
    if (!listItemSc.empty())
        ChooseItem(current);
}

void UI_SwitchRoleIcon::OnDisable() {
    // Mirrors the pairs added in OnEnable; a listener left behind would keep a hidden panel
    // reacting to events.
    EventCenter::RemoveListener(EventListenerType::ClickRoleIconItem, this, &UI_SwitchRoleIcon::ChooseItem);
    EventCenter::RemoveListener(EventListenerType::CloseAllUI, this, &UI_SwitchRoleIcon::OnCloseAllUI);
}

// Reuses rows from the last opening and trims from the back: going from 5 rows to 3 returns rows 4
// and 3 and keeps 0 to 2.
void UI_SwitchRoleIcon::ResizeList(size_t count) {
    while (listItemSc.size() > count) {
        PoolManager::Instance()->putPoolObj(listItemSc.back()->GetNode(), PoolType::GameUI);
        listItemSc.pop_back();
    }
    while (listItemSc.size() < count) {
        auto* item =
            PoolManager::Instance()->GetPoolObj<Item_RoleIcon>("Item_RoleIcon", PoolType::GameUI, m_Content);
        if (!item)
            return;
        listItemSc.push_back(item);
    }
}

void UI_SwitchRoleIcon::ParkMark() {
    m_Mark->SetParent(GetNode());
    m_Mark->SetActive(false);
    // With -1 as the choice, ClickSwitch does nothing.
    curChooseIndex = -1;
}

// An index outside the list is ignored and the former choice stays.
void UI_SwitchRoleIcon::ChooseItem(int index) {
    if (index < 0 || index >= static_cast<int>(listItemSc.size()))
        return;
    curChooseIndex = index;
    m_Mark->SetParent(listItemSc[index]->GetNode());
    m_Mark->SetLocalPosition({0, 0, 0});
    m_Mark->SetActive(true);
}

void UI_SwitchRoleIcon::ClickSwitch() {
    AudioModule::Instance()->PlaySound(SoundType::Button_Click);
    if (curChooseIndex < 0)
        return;
    const Item_RoleIcon& item = *listItemSc[curChooseIndex];
    // A locked row can be chosen and marked; it is refused only here, and the panel stays open for
    // another choice.
    if (!item.unlock) {
        TipsModule::Instance()->AddTips("无法使用,未拥有该精灵");
        return;
    }
    ClientInfoModule::Instance().SwitchRoleIcon_C2S(item.id_icon);
    Hide();
}

void UI_SwitchRoleIcon::ClickClose() {
    AudioModule::Instance()->PlaySound(SoundType::Button_Close);
    Hide();
}

void UI_SwitchRoleIcon::OnCloseAllUI() {
    Hide();
}

void UI_SwitchRoleIcon::Hide() {
    ParkMark();
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
