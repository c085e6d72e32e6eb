/*
 * Presents a newly gained monster in the shared panel. Show fetches the screen from the pool and
 * passes the monster to Init, which turns the panel to its information page. From then on the
 * collection's events drive it: Refresh redraws the panel while it has a monster, and both
 * handlers close the screen once it has none.
 */
#include "state/ui/UI_MonsterNewInfo.h"

#include "app/EventCenter.h"
#include "app/PoolManager.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "state/tiles/ScreenWidgets.h"
#include "state/ui/Item_PanelMonster.h"

void UI_MonsterNewInfo::Show(const MonsterInfo& monster) {
    // Without a screen from the pool the call ends quietly, and the monster is simply not
    // presented.
    if (auto* screen = PoolManager::Instance()->ShowUI<UI_MonsterNewInfo>("UI_MonsterNewInfo"))
        screen->Init(monster);
}

void UI_MonsterNewInfo::Awake() {
    m_Panel = engine::FindComponent<Item_PanelMonster>(*this, "Item_PanelMonster");
    engine::BindClick(*this, "BtnClose", [this] { Close(); });
}

void UI_MonsterNewInfo::OnEnable() {
    EventCenter::AddListener(EventListenerType::UpdateAllMonsterInfo, this, &UI_MonsterNewInfo::Refresh);
    EventCenter::AddListener(EventListenerType::Monster_Release, this, &UI_MonsterNewInfo::OnRelease);
    EventCenter::AddListener(EventListenerType::CloseAllUI, this, &UI_MonsterNewInfo::Close);
}

// Mirrors OnEnable one for one, since a listener left behind would still be called on a pooled
// screen.
void UI_MonsterNewInfo::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::UpdateAllMonsterInfo, this, &UI_MonsterNewInfo::Refresh);
    EventCenter::RemoveListener(EventListenerType::Monster_Release, this, &UI_MonsterNewInfo::OnRelease);
    EventCenter::RemoveListener(EventListenerType::CloseAllUI, this, &UI_MonsterNewInfo::Close);
}

void UI_MonsterNewInfo::Init(const MonsterInfo& monster) {
    m_Panel->ShowPage(Item_PanelMonster::Info);
    m_Panel->SetMonster(&monster);
}

// A monster that left the collection (the release reply and the collection's update come in
// either order) takes its screen with it.
void UI_MonsterNewInfo::Refresh() {
    if (!m_Panel->Monster()) {
        Close();
        return;
    }
    m_Panel->Refresh();
}

void UI_MonsterNewInfo::OnRelease() {
    // The release may concern another monster, so the screen closes just when its own has gone.
    if (!m_Panel->Monster())
        Close();
}

void UI_MonsterNewInfo::Close() {
    screen::PlaySound(SoundType::Button_Close);
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
