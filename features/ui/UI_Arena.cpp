#include "features/ui/UI_Arena.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Node.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/ArenaInfo.h"
#include "features/ArenaRankInfo.h"
#include "features/ui/Item_ArenaBox.h"
#include "features/ui/Item_ArenaGrade.h"
#include "features/ui/Item_ArenaRank.h"
#include "features/ui/SuperScrollView.h"
#include "net/session/ClientArenaModule.h"
#include "state/GameMath.h"
#include "state/RoleInfo.h"

#include <algorithm>

namespace {

void SetText(const engine::Component& root, const char* path, std::string text) {
    if (auto* label = engine::FindComponent<engine::Text>(root, path))
        label->SetText(std::move(text));
}

} // namespace

void UI_Arena::Awake() {
    m_BoxContent = engine::FindNode(*this, "ScrollViewBox/Viewport/Content");
    m_Grade = engine::FindComponent<Item_ArenaGrade>(*this, "NodeInfo/NodeArenaGrade");
    m_RankView = engine::FindComponent<SuperScrollView>(*this, "NodeInfo/ScrollViewRank");
    m_Matching = engine::FindNode(*this, "NodeMatching");
    engine::BindClick(*this, "ButtonFight", [this] { ClickButtonFight(); });
    engine::BindClick(*this, "NodeMatching/NodePanel/ButtonCancel", [this] { ClickButtonCancelMatch(); });
    engine::BindClick(*this, "ButtonClose", [this] { ClickClose(); });
}

void UI_Arena::OnEnable() {
    EventCenter::AddListener(EventListenerType::UpdateArenaInfo, this, &UI_Arena::Refresh);
    EventCenter::AddListener(EventListenerType::UpdateAllItemInfo, this, &UI_Arena::UpdateArenaBoxPanel);
    EventCenter::AddListener(EventListenerType::UpdateArenaRank, this, &UI_Arena::UpdateRankPanel);
    EventCenter::AddListener(EventListenerType::CloseAllUI, this, &UI_Arena::Hide);
    // The main screen's button opens the screen by its key alone.
    Init();
}

void UI_Arena::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::UpdateArenaInfo, this, &UI_Arena::Refresh);
    EventCenter::RemoveListener(EventListenerType::UpdateAllItemInfo, this, &UI_Arena::UpdateArenaBoxPanel);
    EventCenter::RemoveListener(EventListenerType::UpdateArenaRank, this, &UI_Arena::UpdateRankPanel);
    EventCenter::RemoveListener(EventListenerType::CloseAllUI, this, &UI_Arena::Hide);
}

void UI_Arena::Init() {
    Refresh();
    UpdateRankPanel();
    ChangeMatching(false);
}

void UI_Arena::Update() {
    if (m_IsMatching)
        UpdateMatchingText();
}

void UI_Arena::Refresh() {
    UpdateArenaBoxPanel();
    UpdateInfoPanel();
}

void UI_Arena::UpdateArenaBoxPanel() {
    const GameManager& game = *GameManager::Instance();
    if (!game.arenaInfo || !game.roleInfo || !m_BoxContent)
        return;
    const int32_t boxCount = game.arenaInfo->boxCount;
    while (static_cast<int32_t>(m_Boxes.size()) < boxCount) {
        auto* box = PoolManager::Instance()->GetPoolObj<Item_ArenaBox>("Item_ArenaBox", PoolType::GameUI,
                                                                       m_BoxContent);
        if (!box)
            return;
        m_Boxes.push_back(box);
    }
    if (auto* content = m_BoxContent->GetComponent<engine::RectTransform>()) {
        const float halves = static_cast<float>(boxCount / 2);
        content->SetSizeDelta({content->SizeDelta().x, halves * 180.0F + halves * 220.0F});
    }
    const std::vector<ArenaBoxInfo> boxes = game.arenaInfo->GetListArenaBoxInfo(game.roleInfo->listItemInfo);
    for (size_t slot = 0; slot < m_Boxes.size(); ++slot)
        m_Boxes[slot]->Init(slot < boxes.size() ? std::optional(boxes[slot]) : std::nullopt);
}

void UI_Arena::UpdateInfoPanel() {
    const ArenaInfo* arena = GameManager::Instance()->arenaInfo.get();
    if (!arena)
        return;
    if (m_Grade)
        m_Grade->Init(arena->GetArenaGradeId());
    SetText(*this, "NodeInfo/TextScore", std::to_string(arena->score));
    SetText(*this, "NodeInfo/TextScoreMax", std::to_string(arena->score_max));
}

void UI_Arena::UpdateRankPanel() {
    if (!m_RankView)
        return;
    engine::Node* content = engine::FindNode(*m_RankView, "Viewport/Content");
    while (content && m_RankRows.size() < kRankRows) {
        engine::Node* row = PoolManager::Instance()->GetPoolObj("Item_ArenaRank", PoolType::GameUI, content);
        if (!row)
            return;
        m_RankRows.push_back(row);
    }
    const ClientArenaModule& ranking = ClientArenaModule::Instance();
    m_RankView->InitCountent(
        m_RankRows, static_cast<int>(ranking.listArenaRankInfo.size()), [](engine::Node& row, int index) {
            const ArenaRankInfo* info = ClientArenaModule::Instance().GetRankInfoByIndex(index);
            auto* item = row.GetComponent<Item_ArenaRank>();
            if (info && item)
                item->Init(index, *info);
        });
}

void UI_Arena::ClickButtonFight() {
    const ArenaInfo* arena = GameManager::Instance()->arenaInfo.get();
    if (!arena || arena->listMonster.empty()) {
        PoolManager::Instance()->ShowUIClickTips("请设置出战队伍");
        return;
    }
    ChangeMatching(true);
    ClientArenaModule::Instance().ArenaMatch_C2S(true);
}

void UI_Arena::ClickButtonCancelMatch() {
    ChangeMatching(false);
    ClientArenaModule::Instance().ArenaMatch_C2S(false);
}

void UI_Arena::ChangeMatching(bool on) {
    m_IsMatching = on;
    if (m_Matching)
        m_Matching->SetActive(on);
    if (on) {
        m_MatchStart = GameMath::GetNowTime();
        UpdateMatchingText();
    }
}

void UI_Arena::UpdateMatchingText() {
    const int64_t elapsed = std::max<int64_t>(0, GameMath::GetNowTime() - m_MatchStart);
    SetText(*this, "NodeMatching/NodePanel/TextTime", std::to_string(elapsed));
}

void UI_Arena::ClickClose() {
    Hide();
}

void UI_Arena::Hide() {
    ChangeMatching(false);
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
