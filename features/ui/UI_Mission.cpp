#include "features/ui/UI_Mission.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Node.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "features/MissionInfo.h"
#include "features/ui/Ctrl_DailyGiftItem.h"
#include "features/ui/Item_DailyMission.h"
#include "features/ui/Item_DailyWeek.h"

namespace {

constexpr const char* kDaily = "NodeInfoPanel/NodeDaily/";
constexpr float kDayPointsMax = 100;

std::string Path(const char* below) {
    return std::string(kDaily) + below;
}

void SetText(const engine::Component& root, const std::string& path, std::string text) {
    if (auto* label = engine::FindComponent<engine::Text>(root, path))
        label->SetText(std::move(text));
}

void InitGift(const engine::Component& root, const std::string& path, const MissionItemData* data) {
    if (auto* gift = engine::FindComponent<Ctrl_DailyGiftItem>(root, path); gift && data)
        gift->Init(*data);
}

} // namespace

void UI_Mission::Awake() {
    m_DailyContent = engine::FindNode(*this, Path("ScrollView/Viewport/Content"));
    m_WeekContent = engine::FindNode(*this, Path("NodeWeek/ScrollView/Viewport/Content"));
    engine::BindClick(*this, "ButtonClose", [this] { ClickClose(); });
}

void UI_Mission::OnEnable() {
    EventCenter::AddListener(EventListenerType::UpdateMissionInfo, this, &UI_Mission::UpdateMissionPanel);
    EventCenter::AddListener(EventListenerType::CloseAllUI, this, &UI_Mission::Hide);
    // The main screen opens it through the pool, without knowing its class.
    UpdateMissionPanel();
}

void UI_Mission::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::UpdateMissionInfo, this, &UI_Mission::UpdateMissionPanel);
    EventCenter::RemoveListener(EventListenerType::CloseAllUI, this, &UI_Mission::Hide);
}

void UI_Mission::Init() {
    UpdateMissionPanel();
}

void UI_Mission::UpdateMissionPanel() {
    const MissionInfo* missions = GameManager::Instance()->missionInfo.get();
    if (!missions || !m_DailyContent || !m_WeekContent)
        return;
    SetText(*this, Path("NodeNumDaily/Text"), std::to_string(missions->dailyData.num_day));
    SetText(*this, Path("NodeWeek/TextNum"), std::to_string(missions->dailyData.num_week));
    if (auto* slider = engine::FindComponent<engine::Slider>(*this, Path("Slider"))) {
        slider->SetRange(0, kDayPointsMax);
        slider->SetValueWithoutNotify(static_cast<float>(missions->dailyData.num_day));
    }
    PoolManager& pool = *PoolManager::Instance();
    for (engine::Node* row : m_WeekRows)
        pool.putPoolObj(row, PoolType::GameUI);
    m_WeekRows.clear();
    const MissionInfo::DailyPanel panel = missions->GetDailyPanel();
    for (size_t k = 0; k < panel.tasks.size(); ++k) {
        if (k == m_DailyRows.size()) {
            auto* row =
                pool.GetPoolObj<Item_DailyMission>("Item_DailyMission", PoolType::GameUI, m_DailyContent);
            if (!row)
                return;
            m_DailyRows.push_back(row);
        }
        m_DailyRows[k]->Init(static_cast<int32_t>(k), *panel.tasks[k], this);
    }
    InitGift(*this, Path("Item_50"), panel.gift50);
    InitGift(*this, Path("Item_100"), panel.gift100);
    for (const MissionItemData* gift : panel.weeklyGifts) {
        if (auto* row = pool.GetPoolObj<Item_DailyWeek>("Item_DailyWeek", PoolType::GameUI, m_WeekContent)) {
            row->Init(*gift);
            m_WeekRows.push_back(row->GetNode());
        }
    }
    if (auto* content = m_DailyContent->GetComponent<engine::RectTransform>()) {
        const auto rows = static_cast<float>(m_DailyRows.size());
        content->SetSizeDelta({content->SizeDelta().x, rows * 180 + rows * 20});
    }
}

void UI_Mission::ClickClose() {
    Hide();
}

void UI_Mission::Hide() {
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
