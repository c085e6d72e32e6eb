#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Node;
}
class Item_ArenaBox;
class Item_ArenaGrade;

// The arena screen: the reward boxes, the grade and the scores. Prefab "UI_Arena":
// "ScrollViewBox/Viewport/Content" (boxes), "NodeInfo" with "NodeArenaGrade", "TextScore",
// "TextScoreMax", "ButtonClose".
class UI_Arena : public engine::Component {
public:
    void Init();
    void UpdateArenaBoxPanel();
    void UpdateInfoPanel();
    void ClickClose();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    void Hide();

    engine::Node* m_BoxContent = nullptr;
    Item_ArenaGrade* m_Grade = nullptr;
    std::vector<Item_ArenaBox*> m_Boxes;
};
