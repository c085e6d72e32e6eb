/*
 * Announces granted items. Show opens the pooled screen, Init parses each text into an item and
 * adds an entry for it, and Close returns the entries before the screen itself.
 */
#include "state/ui/UI_Reward.h"

#include "app/EventCenter.h"
#include "app/PoolManager.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "state/ItemModule.h"
#include "state/tiles/Item_Reward.h"
#include "state/tiles/ScreenWidgets.h"

void UI_Reward::Show(const std::vector<std::string>& listReward) {
    if (auto* reward = PoolManager::Instance()->ShowUI<UI_Reward>("UI_Reward"))
        reward->Init(listReward);
}

void UI_Reward::Awake() {
    m_Content = engine::FindNode(*this, "Panel/NodeReward");
    engine::BindClick(*this, "BtnClose", [this] { Close(); });
}

void UI_Reward::OnEnable() {
    EventCenter::AddListener(EventListenerType::CloseAllUI, this, &UI_Reward::Close);
}

void UI_Reward::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::CloseAllUI, this, &UI_Reward::Close);
}

void UI_Reward::Init(const std::vector<std::string>& listReward) {
    // Adds to the entries already present, so Clear has to run between two separate notices.
    for (const std::string& text : listReward) {
        ItemInfo item;
        item.Init(text);
        // A text that gives no valid item is skipped and the rest still appear, whereas an empty
        // pool ends the list.
        if (!item.IsValid())
            continue;
        auto* entry =
            PoolManager::Instance()->GetPoolObj<Item_Reward>("Item_Reward", PoolType::GameUI, m_Content);
        if (!entry)
            break;
        entry->Init(item);
        m_Entries.push_back(entry);
    }
}

void UI_Reward::Clear() {
    for (Item_Reward* entry : m_Entries)
        PoolManager::Instance()->putPoolObj(entry->GetNode(), PoolType::GameUI);
    // Forgets the returned entries, so that a later Clear cannot put them into the pool a second
    // time.
    m_Entries.clear();
}

void UI_Reward::Close() {
    screen::PlaySound(SoundType::Button_Close);
    Clear();
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
