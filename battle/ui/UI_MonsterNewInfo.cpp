/*
 * Shows the name, level and HP of one monster from the role's collection and keeps them current
 * while the screen is enabled. Init remembers the monster's id, and Refresh uses it to find the
 * monster again on each collection update. The screen closes on its button, on CloseAllUI, or when
 * its monster is no longer in the collection after a release.
 */
#include "battle/ui/UI_MonsterNewInfo.h"

#include "app/AudioModule.h"
#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Node.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/Text.h"
#include "state/Common.h"
#include "state/MonsterInfo.h"
#include "state/MonsterModule.h"
#include "state/RoleInfo.h"

void UI_MonsterNewInfo::Awake() {
    tranMonster = engine::FindNode(*this, "NodeMonster");
    engine::BindClick(*this, "ButtonClose", [this] { ClickClose(); });
}

void UI_MonsterNewInfo::OnEnable() {
    EventCenter::AddListener(EventListenerType::UpdateAllMonsterInfo, this, &UI_MonsterNewInfo::Refresh);
    EventCenter::AddListener(EventListenerType::Monster_Release, this, &UI_MonsterNewInfo::OnMonsterRelease);
    EventCenter::AddListener(EventListenerType::CloseAllUI, this, &UI_MonsterNewInfo::Close);
}

void UI_MonsterNewInfo::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::UpdateAllMonsterInfo, this, &UI_MonsterNewInfo::Refresh);
    EventCenter::RemoveListener(EventListenerType::Monster_Release, this,
                                &UI_MonsterNewInfo::OnMonsterRelease);
    EventCenter::RemoveListener(EventListenerType::CloseAllUI, this, &UI_MonsterNewInfo::Close);
}

void UI_MonsterNewInfo::Init(MonsterInfo* monster) {
    monsterInfo = monster;
    // The id is what later lookups rely on; Refresh replaces the pointer at once with the
    // collection's own entry.
    m_MonsterId = monster ? monster->id : 0;
    Refresh();
}

// The collection's updates may rebuild the monster: it is looked up again by its id.
void UI_MonsterNewInfo::Refresh() {
    // The role must be set before this runs, as roleInfo is read unchecked. If the id is not
    // found, monsterInfo becomes null and the labels keep their last text.
    monsterInfo =
        MonsterModule::GetMonsterInfoById(GameManager::Instance()->roleInfo->listMonsterInfo, m_MonsterId);
    if (!monsterInfo || !tranMonster)
        return;
    const JsonModule& tables = *JsonModule::Instance();
    if (auto* name = engine::FindComponent<engine::Text>(tranMonster, "TextName"))
        name->SetText(monsterInfo->infoJson ? tables.GetLanguageStrById(monsterInfo->infoJson->idL_name)
                                            : "");
    if (auto* level = engine::FindComponent<engine::Text>(tranMonster, "TextLevel"))
        level->SetText(Common::Format("Lv {0}", {std::to_string(monsterInfo->level)}));
    if (auto* hp = engine::FindComponent<engine::Text>(tranMonster, "TextHp"))
        hp->SetText(Common::Format("{0}/{1}",
                                   {std::to_string(monsterInfo->curHp), std::to_string(monsterInfo->maxHp)}));
}

void UI_MonsterNewInfo::OnMonsterRelease() {
    // The handler receives no id, so it checks whether this screen's monster is still listed;
    // releasing another monster leaves the screen open.
    if (!MonsterModule::GetMonsterInfoById(GameManager::Instance()->roleInfo->listMonsterInfo, m_MonsterId))
        Close();
}

void UI_MonsterNewInfo::ClickClose() {
    if (AudioModule::Instance())
        AudioModule::Instance()->PlaySound(SoundType::Button_Close);
    Close();
}

// Shared by the button and the CloseAllUI event; the click sound is played in ClickClose, so
// closing by event is silent.
void UI_MonsterNewInfo::Close() {
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
