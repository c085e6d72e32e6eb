#pragma once

namespace engine {
class Node;
}
class SuperScrollView;

// The role's own ranking row pinned over the ranking list: at its top while the role's place is
// scrolled above the rows in view, at its bottom while it is below them or beyond the rows the
// server sent, hidden while the list itself shows it whole.
class ArenaOwnRankRow {
public:
    // Gap between a pinned row and the list's edge.
    static constexpr float kEdgeGap = 10;

    // Takes the row from the pool beside the list, above it; nothing without a list.
    void Create(SuperScrollView* list);
    // Fills the row from the role and places it for the current scroll.
    void Update();
    engine::Node* Row() const { return m_Row; }

private:
    void Place(int place);

    SuperScrollView* m_List = nullptr;
    engine::Node* m_Row = nullptr;
};
