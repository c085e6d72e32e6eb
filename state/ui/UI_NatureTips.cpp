/*
 * Shows a list of multipliers as rows, one per nature. Init fits the number of rows to the list,
 * drawing on the pool, and then fills them all; rows survive Close and are reused at the next
 * Init.
 */
#include "state/ui/UI_NatureTips.h"

#include "app/EventCenter.h"
#include "app/PoolManager.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "state/tiles/ScreenWidgets.h"
#include "state/ui/Item_NatureTips.h"

void UI_NatureTips::Awake() {
    m_Content = engine::FindNode(*this, "Panel/NodeRow");
    engine::BindClick(*this, "BtnClose", [this] { Close(); });
}

void UI_NatureTips::OnEnable() {
    EventCenter::AddListener(EventListenerType::CloseAllUI, this, &UI_NatureTips::Close);
}

void UI_NatureTips::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::CloseAllUI, this, &UI_NatureTips::Close);
}

void UI_NatureTips::Init(const std::vector<float>& listDefNature) {
    PoolManager& pool = *PoolManager::Instance();
    while (m_Rows.size() > listDefNature.size()) {
        pool.putPoolObj(m_Rows.back()->GetNode(), PoolType::GameUI);
        m_Rows.pop_back();
    }
    while (m_Rows.size() < listDefNature.size()) {
        auto* row = pool.GetPoolObj<Item_NatureTips>("Item_NatureTips", PoolType::GameUI, m_Content);
        if (!row)
            break;
        m_Rows.push_back(row);
    }
    for (size_t id = 0; id < m_Rows.size(); ++id)
        m_Rows[id]->Init(static_cast<int32_t>(id), listDefNature[id]);
}

void UI_NatureTips::Close() {
    screen::PlaySound(SoundType::Button_Close);
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
