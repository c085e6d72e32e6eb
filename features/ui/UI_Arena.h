#pragma once

#include "engine/core/Component.h"
#include "features/ui/ArenaOwnRankRow.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class Node;
}
class Item_ArenaBox;
class Item_ArenaGrade;
class Item_UIFightMonster;
class SuperScrollView;

// The arena screen: the reward boxes, the grade, the scores, the ranking with the role's own row,
// and the arena team. Prefab "UI_Arena": "ScrollViewBox/Viewport/Content" (boxes), "NodeInfo"
// with "NodeArenaGrade", "TextScore", "TextScoreMax", "ScrollViewRank" (a SuperScrollView),
// "NodeFightMonster/NodeItem" (the team slots), "NodeChooseMonster" with
// "ScrollView/Viewport/Content", "ButtonDown" and "ButtonClose" (the monster chooser),
// "ButtonFight", "NodeMatching" with "NodePanel/TextTime", "NodePanel/Text" and
// "NodePanel/ButtonCancel", "ButtonClose".
//
// Choosing and taking off go to the server only: the slots change when its arena record comes.
// A drag between two slots swaps them at once and tells the server.
class UI_Arena : public engine::Component {
public:
    // Reused ranking rows.
    static constexpr int kRankRows = 10;
    static constexpr int kTeamSlots = 6;
    static constexpr float kSlotSpacing = 160;
    static constexpr float kSlideSeconds = 0.2F;
    static constexpr int kChooserColumns = 3;

    void Init();
    void UpdateArenaBoxPanel();
    void UpdateInfoPanel();
    void UpdateRankPanel();
    void UpdateFightMonsterPanel();
    // A slot was clicked: the chooser opens with the monsters not in the arena team.
    void OnClickFightMonsterItem(int index);
    // A monster of the chooser was clicked: it is asked for at the remembered slot.
    void OnClickMonsterItem(int index);
    void ClickDown();
    void ClickChoseChooseMonster();
    // A slot's monster was dropped on slot `target`: the two swap.
    void OnTouchUpFightMonsterItem(int index, int target);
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
    void CreateTeamSlots();
    void PlaceSlot(int index);
    void SlideSlot(int index);
    void ShowChooser(bool shown);
    void OnMonstersChanged();

    engine::Node* m_BoxContent = nullptr;
    Item_ArenaGrade* m_Grade = nullptr;
    std::vector<Item_ArenaBox*> m_Boxes;
    SuperScrollView* m_RankView = nullptr;
    std::vector<engine::Node*> m_RankRows;
    ArenaOwnRankRow m_OwnRow;
    engine::Node* m_SlotParent = nullptr;
    std::array<Item_UIFightMonster*, kTeamSlots> m_Slots{};
    engine::Node* m_Chooser = nullptr;
    engine::Node* m_ChooserContent = nullptr;
    std::vector<Item_UIFightMonster*> m_ChooserTiles;
    // Owned-monster ids the chooser lists, and the slot it fills.
    std::vector<int32_t> m_Candidates;
    int m_ChosenSlot = -1;
    engine::Node* m_Matching = nullptr;
    // Game-clock time matching began: the elapsed seconds follow the clock, not frame times.
    int64_t m_MatchStart = 0;
    bool m_IsMatching = false;
};
