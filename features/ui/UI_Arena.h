#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

namespace engine {
class Node;
}
class Item_ArenaBox;
class Item_ArenaGrade;
class SuperScrollView;

// The arena screen: the reward boxes, the grade, the scores and the ranking. Prefab "UI_Arena":
// "ScrollViewBox/Viewport/Content" (boxes), "NodeInfo" with "NodeArenaGrade", "TextScore",
// "TextScoreMax", "ScrollViewRank" (a SuperScrollView), "ButtonFight", "NodeMatching" with
// "NodePanel/TextTime", "NodePanel/Text" and "NodePanel/ButtonCancel", "ButtonClose".
class UI_Arena : public engine::Component {
public:
    // Reused ranking rows.
    static constexpr int kRankRows = 10;

    void Init();
    void UpdateArenaBoxPanel();
    void UpdateInfoPanel();
    void UpdateRankPanel();
    void ClickButtonFight();
    void ClickButtonCancelMatch();
    void ChangeMatching(bool on);
    void UpdateMatchingText();
    void ClickClose();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Refresh();
    void Hide();

    engine::Node* m_BoxContent = nullptr;
    Item_ArenaGrade* m_Grade = nullptr;
    std::vector<Item_ArenaBox*> m_Boxes;
    SuperScrollView* m_RankView = nullptr;
    std::vector<engine::Node*> m_RankRows;
    engine::Node* m_Matching = nullptr;
    // Game-clock time matching began: the elapsed seconds follow the clock, not frame times.
    int64_t m_MatchStart = 0;
    bool m_IsMatching = false;
};
