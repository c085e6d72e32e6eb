/*
 * Shows sample monsters of the first species in the table and opens the fragment screen for the
 * one picked. Each enabling builds new samples but reuses the offer tiles taken earlier. The
 * samples belong to this screen and never enter the role's list.
 */
#include "state/ui/UI_ExchangeMonster.h"

#include "app/EventCenter.h"
#include "app/PoolManager.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "state/MonsterInfo.h"
#include "state/tiles/ScreenWidgets.h"
#include "state/ui/Item_ExchangeMonster.h"
#include "state/ui/UI_EMChoosePatch.h"

#include <algorithm>

// Constructor and destructor are defined here because the header only declares MonsterInfo, and
// unique_ptr needs the complete type to delete it.
UI_ExchangeMonster::UI_ExchangeMonster() = default;
UI_ExchangeMonster::~UI_ExchangeMonster() = default;

void UI_ExchangeMonster::Awake() {
    m_Content = engine::FindNode(*this, "Panel/NodeOffer");
    engine::BindClick(*this, "Panel/BtnClose", [this] { Close(); });
}

void UI_ExchangeMonster::OnEnable() {
    EventCenter::AddListener(EventListenerType::CloseAllUI, this, &UI_ExchangeMonster::Close);
    const auto& rows = JsonModule::Instance()->listMonsterInfoJson;
    // A table with two rows gives two offers and an empty one gives none.
    const size_t count = std::min(kOffers, rows.size());
    // Fresh samples each time: their individual values are drawn as for a new role's choice.
    m_Samples.clear();
    for (size_t i = 0; i < count; ++i) {
        auto sample = std::make_unique<MonsterInfo>();
        // Samples take the ids -1, -2 and -3, which keeps them distinct from one another.
        sample->Init(nullptr, -1 - static_cast<int32_t>(i), rows[i].id, kSampleLevel, kSampleStars,
                     MonsterRandomAttrType::CreateRole, 0);
        m_Samples.push_back(std::move(sample));
    }
    while (m_Offers.size() < count) {
        auto* offer = PoolManager::Instance()->GetPoolObj<Item_ExchangeMonster>("Item_ExchangeMonster",
                                                                                PoolType::GameUI, m_Content);
        if (!offer)
            break;
        offer->onChoose = [this](int32_t id_monster) { Choose(id_monster); };
        m_Offers.push_back(offer);
    }
    // Each tile needs a sample at its index. This holds as long as the table does not shrink
    // between openings, since tiles are kept and samples are rebuilt.
    for (size_t i = 0; i < m_Offers.size(); ++i)
        m_Offers[i]->Init(*m_Samples[i]);
}

void UI_ExchangeMonster::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::CloseAllUI, this, &UI_ExchangeMonster::Close);
}

// This screen is not closed, so closing the fragment screen leaves the offers open for another
// pick.
void UI_ExchangeMonster::Choose(int32_t id_monster) {
    screen::PlaySound(SoundType::Button_Click);
    if (auto* patch = PoolManager::Instance()->ShowUI<UI_EMChoosePatch>("UI_EMChoosePatch"))
        patch->Init(id_monster);
}

void UI_ExchangeMonster::Close() {
    screen::PlaySound(SoundType::Button_Close);
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
