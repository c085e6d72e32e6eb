#pragma once

#include "engine/core/Component.h"

#include <array>
#include <vector>

namespace engine {
class RecycledGrid;
}
class Item_PanelMonster;
class Item_UIFightMonster;
class Item_UIMonster;
class MonsterInfo;

// The monster list: the collection in a recycled grid of at least 30 slots, the team bar of six places and
// the monster panel for the selected slot. Team tiles are dragged onto each other to reorder the team.
class UI_Monster : public engine::Component {
public:
    static constexpr int kSlotCount = 30;
    static constexpr int kTeamPlaces = 6;
    static constexpr float kTeamSpacing = 160;
    // Two swapped team tiles slide to each other's place in this time.
    static constexpr float kSwapSeconds = 0.2f;

    // Kept while pooled, so the screen opens on the monster it showed last.
    int curChooseIndex = 0;

    void ChooseSlot(int slot);
    void ClickLeft();
    void ClickRight();
    // Opens the selected monster's details, where it can be released.
    void ClickInfo();
    // Selects the team member of that place in the slot list.
    void ChooseTeamPlace(int place);
    // Swaps the two team places on screen at once and asks the server for the same.
    void SwapTeamPlaces(int from, int to);
    void Close();
    Item_PanelMonster* Panel() const { return m_Panel; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Redraw();
    void RedrawTeam();
    static float TeamPlaceX(int place);
    void PlaceTeamTile(int place);
    void SlideTeamTile(int place);
    const MonsterInfo* MonsterAt(int slot) const;
    // 30 slots, or one per monster of a larger collection, so none is out of reach.
    static int SlotCount();
    void BindSlot(engine::Node& cell, int slot);
    // On the cell, or parked hidden on the screen.
    void PlaceMark(engine::Node* cell);

    engine::RecycledGrid* m_Grid = nullptr;
    engine::Node* m_Team = nullptr;
    engine::Node* m_Mark = nullptr;
    Item_PanelMonster* m_Panel = nullptr;
    std::array<Item_UIFightMonster*, kTeamPlaces> m_TeamTiles{};
};
