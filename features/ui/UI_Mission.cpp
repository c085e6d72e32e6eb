/*
 * Fills the mission screen from GameManager's missionInfo, one tab's page at a time. Opening the
 * screen, choosing a tab and a mission update all end in UpdatePageMenu, which picks the daily
 * page or one of the two category pages. Both kinds hand their missions to FillRows, which reuses
 * the rows of the last refresh. Awake has to find the content nodes before OnEnable fills them,
 * and the event listeners stand only from OnEnable to OnDisable. Pages behind the current tab keep
 * their old content until their tab is chosen.
 */
#include "features/ui/UI_Mission.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Node.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "features/MissionInfo.h"
#include "features/ui/Ctrl_DailyGiftItem.h"
#include "features/ui/Item_DailyMission.h"
#include "features/ui/Item_DailyWeek.h"
#include "state/tiles/PageMenu.h"
#include "state/tiles/PooledRows.h"

namespace {

constexpr const char* kDaily = "NodeInfoPanel/NodeDaily/";
constexpr float kDayPointsMax = 100;
// The order must follow the category numbers: UpdateCategoryPanel uses the category minus
// kCategoryStory as the index into the lists set up from these paths.
constexpr std::array<const char*, 2> kCategoryContents = {
    "NodeInfoPanel/NodeStory/ScrollView/Viewport/Content",
    "NodeInfoPanel/NodeSide/ScrollView/Viewport/Content"};

std::string Path(const char* below) {
    return std::string(kDaily) + below;
}

void SetText(const engine::Component& root, const std::string& path, std::string text) {
    if (auto* label = engine::FindComponent<engine::Text>(root, path))
        label->SetText(std::move(text));
}

// Without a mission for the gift nothing is called, so the gift item stays as it was.
void InitGift(const engine::Component& root, const std::string& path, const MissionItemData* data) {
    if (auto* gift = engine::FindComponent<Ctrl_DailyGiftItem>(root, path); gift && data)
        gift->Init(*data);
}

} // namespace

void UI_Mission::Awake() {
    m_Daily.content = engine::FindNode(*this, Path("ScrollView/Viewport/Content"));
    for (size_t i = 0; i < kCategoryContents.size(); ++i)
        m_Categories[i].content = engine::FindNode(*this, kCategoryContents[i]);
    m_WeekContent = engine::FindNode(*this, Path("NodeWeek/ScrollView/Viewport/Content"));
    m_PageMenu = engine::FindComponent<PageMenu>(*this, "NodeInfoPanel/PageMenu");
    if (m_PageMenu)
        m_PageMenu->actionChoose = [this] { UpdatePageMenu(); };
    engine::BindClick(*this, "ButtonClose", [this] { ClickClose(); });
}

void UI_Mission::OnEnable() {
    EventCenter::AddListener(EventListenerType::UpdateMissionInfo, this, &UI_Mission::OnUpdateMissionInfo);
    EventCenter::AddListener(EventListenerType::CloseAllUI, this, &UI_Mission::Hide);
    // The main screen opens it through the pool, without knowing its class.
    UpdatePageMenu();
}

void UI_Mission::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::UpdateMissionInfo, this, &UI_Mission::OnUpdateMissionInfo);
    EventCenter::RemoveListener(EventListenerType::CloseAllUI, this, &UI_Mission::Hide);
}

void UI_Mission::Init() {
    UpdatePageMenu();
}

void UI_Mission::UpdatePageMenu() {
    // With no page menu in the prefab, or with an index that is neither story nor side, the daily
    // page is shown.
    const int page = m_PageMenu ? m_PageMenu->curPageIndex : kPageDaily;
    if (page == kPageStory)
        UpdateCategoryPanel(MissionInfo::kCategoryStory);
    else if (page == kPageSide)
        UpdateCategoryPanel(MissionInfo::kCategorySide);
    else
        UpdateMissionPanel();
}

void UI_Mission::OnUpdateMissionInfo() {
    UpdatePageMenu();
}

void UI_Mission::UpdateCategoryPanel(int32_t category) {
    const MissionInfo* missions = GameManager::Instance()->missionInfo.get();
    // The category check also guards the array index below, since m_Categories has just two lists.
    if (!missions || (category != MissionInfo::kCategoryStory && category != MissionInfo::kCategorySide))
        return;
    // These point into listMissionItemData, so they hold only while that list is unchanged;
    // FillRows uses them up before returning.
    std::vector<const MissionItemData*> shown;
    for (const MissionItemData& mission : missions->listMissionItemData)
        if (mission.mission_type == category)
            shown.push_back(&mission);
    // Story (1) gives index 0 and side (2) gives index 1.
    FillRows(m_Categories[category - MissionInfo::kCategoryStory], shown);
}

void UI_Mission::FillRows(RowList& list, const std::vector<const MissionItemData*>& missions) {
    if (!list.content)
        return;
    screen::FitPooledRows(list.rows, missions.size(), "Item_DailyMission", *list.content, kRowHeight,
                          kRowGap);
    // The loop counts rows but also indexes missions, so it relies on FitPooledRows leaving no
    // more rows than there are missions.
    for (size_t k = 0; k < list.rows.size(); ++k)
        list.rows[k]->Init(static_cast<int32_t>(k), *missions[k], this);
}

void UI_Mission::UpdateMissionPanel() {
    const MissionInfo* missions = GameManager::Instance()->missionInfo.get();
    // The week's content node is needed for the whole page: without it the day's figures and rows
    // are not refreshed either.
    if (!missions || !m_WeekContent)
        return;
    SetText(*this, Path("NodeNumDaily/Text"), std::to_string(missions->dailyData.num_day));
    SetText(*this, Path("NodeWeek/TextNum"), std::to_string(missions->dailyData.num_week));
    if (auto* slider = engine::FindComponent<engine::Slider>(*this, Path("Slider"))) {
        slider->SetRange(0, kDayPointsMax);
        slider->SetValueWithoutNotify(static_cast<float>(missions->dailyData.num_day));
    }
    PoolManager& pool = *PoolManager::Instance();
    // Unlike the mission rows, the weekly rows all go back to the pool and are taken anew on each
    // refresh. Clearing the list afterwards keeps a row from being returned twice.
    for (engine::Node* row : m_WeekRows)
        pool.putPoolObj(row, PoolType::GameUI);
    m_WeekRows.clear();
    const MissionInfo::DailyPanel panel = missions->GetDailyPanel();
    FillRows(m_Daily, panel.tasks);
    InitGift(*this, Path("Item_50"), panel.gift50);
    InitGift(*this, Path("Item_100"), panel.gift100);
    for (const MissionItemData* gift : panel.weeklyGifts) {
        // A row the pool can't give is skipped, and the remaining gifts are still shown.
        if (auto* row = pool.GetPoolObj<Item_DailyWeek>("Item_DailyWeek", PoolType::GameUI, m_WeekContent)) {
            row->Init(*gift);
            m_WeekRows.push_back(row->GetNode());
        }
    }
}

void UI_Mission::ClickClose() {
    Hide();
}

void UI_Mission::Hide() {
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
