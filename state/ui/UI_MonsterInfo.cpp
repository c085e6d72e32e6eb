/*
 * Shows one monster in the shared panel and lets the player release it. The release is a request
 * to the monster module; the screen closes later, when an update or release event finds that the
 * panel no longer has a monster. Init must follow Awake, which finds the panel.
 */
#include "state/ui/UI_MonsterInfo.h"

#include "app/EventCenter.h"
#include "app/PoolManager.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "net/session/ClientMonsterModule.h"
#include "state/MonsterInfo.h"
#include "state/tiles/ScreenWidgets.h"
#include "state/ui/Item_PanelMonster.h"

void UI_MonsterInfo::Awake() {
    m_Panel = engine::FindComponent<Item_PanelMonster>(*this, "Item_PanelMonster");
    engine::BindClick(*this, "BtnRelease", [this] { ClickRelease(); });
    engine::BindClick(*this, "BtnClose", [this] { Close(); });
}

// Each listener added here has its match in OnDisable, so a pooled screen does not react to
// events.
void UI_MonsterInfo::OnEnable() {
    EventCenter::AddListener(EventListenerType::UpdateAllMonsterInfo, this, &UI_MonsterInfo::Refresh);
    EventCenter::AddListener(EventListenerType::Monster_Release, this, &UI_MonsterInfo::OnRelease);
    EventCenter::AddListener(EventListenerType::CloseAllUI, this, &UI_MonsterInfo::Close);
}

void UI_MonsterInfo::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::UpdateAllMonsterInfo, this, &UI_MonsterInfo::Refresh);
    EventCenter::RemoveListener(EventListenerType::Monster_Release, this, &UI_MonsterInfo::OnRelease);
    EventCenter::RemoveListener(EventListenerType::CloseAllUI, this, &UI_MonsterInfo::Close);
}

void UI_MonsterInfo::Init(const MonsterInfo& monster) {
    m_Panel->ShowPage(Item_PanelMonster::Info);
    m_Panel->SetMonster(&monster);
}

// A monster that left the collection (the release reply and the collection's update come in
// either order) takes its screen with it.
void UI_MonsterInfo::Refresh() {
    if (!m_Panel->Monster()) {
        Close();
        return;
    }
    m_Panel->Refresh();
}

void UI_MonsterInfo::ClickRelease() {
    screen::PlaySound(SoundType::Button_Click);
    // Asked again at the click, as the monster may have gone since Init; without one nothing is
    // sent.
    if (const MonsterInfo* monster = m_Panel->Monster())
        ClientMonsterModule::Instance().ClickRelease(monster->id);
}

void UI_MonsterInfo::OnRelease() {
    // If the monster is still there the reply came first, and the screen stays until the
    // collection's update reaches Refresh.
    if (!m_Panel->Monster())
        Close();
}

void UI_MonsterInfo::Close() {
    screen::PlaySound(SoundType::Button_Close);
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
