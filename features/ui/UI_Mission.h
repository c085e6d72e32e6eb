#pragma once

#include "engine/core/Component.h"
#include "net/proto/ProtoRecords.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class Node;
}
class Item_DailyMission;
class PageMenu;

// The mission screen: tabs for the daily activity, the story and the side missions. Prefab
// "UI_Mission": "BG/NodeTop", "NodeInfoPanel/PageMenu" (tabs), under "NodeInfoPanel/NodeDaily":
// "NodeNumDaily/Text", "Slider", "Item_50", "Item_100", "ScrollView/Viewport/Content" (daily rows),
// "NodeWeek/TextNum", "NodeWeek/ScrollView/Viewport/Content" (weekly gifts); the story and side
// pages "NodeInfoPanel/NodeStory" and "NodeInfoPanel/NodeSide", each with
// "ScrollView/Viewport/Content"; "ButtonClose".
class UI_Mission : public engine::Component {
public:
    static constexpr int kPageDaily = 0;
    static constexpr int kPageStory = 1;
    static constexpr int kPageSide = 2;
    // A mission row's height and the gap below it.
    static constexpr float kRowHeight = 180;
    static constexpr float kRowGap = 20;

    void Init();
    // Fills the current tab's page; every tab change calls it.
    void UpdatePageMenu();
    void UpdateMissionPanel();
    // The page of the story (1) or side (2) missions: every one the role holds, in list order.
    void UpdateCategoryPanel(int32_t category);
    void OnUpdateMissionInfo();
    void ClickClose();
    void Hide();

    PageMenu* pageMenu() const { return m_PageMenu; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // One list of rows: its content node and the rows it holds, reused from refresh to refresh.
    struct RowList {
        engine::Node* content = nullptr;
        std::vector<Item_DailyMission*> rows;
    };

    // Shows the missions in the list's rows, making rows it lacks and hiding the rest.
    void FillRows(RowList& list, const std::vector<const MissionItemData*>& missions);

    PageMenu* m_PageMenu = nullptr;
    RowList m_Daily;
    std::array<RowList, 2> m_Categories;
    engine::Node* m_WeekContent = nullptr;
    std::vector<engine::Node*> m_WeekRows;
};
