#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Node;
}
class Item_ArenaBox;
class Item_ArenaGrade;
class SuperScrollView;

// The arena screen: the reward boxes, the grade, the scores and the ranking. Prefab "UI_Arena":
// "ScrollViewBox/Viewport/Content" (boxes), "NodeInfo" with "NodeArenaGrade", "TextScore",
// "TextScoreMax", "ScrollViewRank" (a SuperScrollView), "ButtonClose".
class UI_Arena : public engine::Component {
public:
    // Reused ranking rows.
    static constexpr int kRankRows = 10;

    void Init();
    void UpdateArenaBoxPanel();
    void UpdateInfoPanel();
    void UpdateRankPanel();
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
    SuperScrollView* m_RankView = nullptr;
    std::vector<engine::Node*> m_RankRows;
};
