#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Node;
}
class Item_DailyMission;

// The daily activity page. Prefab "UI_Mission": "BG/NodeTop", under "NodeInfoPanel/NodeDaily":
// "NodeNumDaily/Text", "Slider", "Item_50", "Item_100", "ScrollView/Viewport/Content" (daily rows),
// "NodeWeek/TextNum", "NodeWeek/ScrollView/Viewport/Content" (weekly gifts); "ButtonClose".
class UI_Mission : public engine::Component {
public:
    void Init();
    void UpdateMissionPanel();
    void ClickClose();
    void Hide();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Node* m_DailyContent = nullptr;
    engine::Node* m_WeekContent = nullptr;
    std::vector<Item_DailyMission*> m_DailyRows;
    std::vector<engine::Node*> m_WeekRows;
};
