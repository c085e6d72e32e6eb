#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

#include <functional>
#include <vector>

namespace engine {

class Node;

// A grid of many items in a scroll view that makes only the cells it can show: on the node of a
// ScrollRect, it sizes the content for every item and, as the content moves, moves the rows that
// left the view to the other end and binds them to their new items. A list of hundreds costs no
// more per frame than the rows on screen.
class RecycledGrid : public Component {
public:
    // Makes one cell under the content; its owner keeps nothing else about it.
    using CellFactory = std::function<Node*(Node& content)>;
    // Shows item `index` in the cell.
    using CellBinder = std::function<void(Node& cell, int index)>;

    Vec2 CellSize() const { return m_CellSize; }
    void SetCellSize(Vec2 size) { m_CellSize = size; }
    Vec2 Spacing() const { return m_Spacing; }
    void SetSpacing(Vec2 spacing) { m_Spacing = spacing; }
    int Columns() const { return m_Columns; }
    void SetColumns(int columns) { m_Columns = columns < 1 ? 1 : columns; }

    void SetCellFactory(CellFactory factory) { m_Factory = std::move(factory); }
    void SetCellBinder(CellBinder binder) { m_Binder = std::move(binder); }
    // Sets the number of items and binds every shown cell again.
    void SetItemCount(int count);
    int ItemCount() const { return m_ItemCount; }
    // Binds every shown cell again (the items changed, their number did not).
    void Rebind();
    // The shown cell of the item, or none while it is scrolled away.
    Node* CellOf(int index) const;
    // Scrolls so that the item's row is the first one shown.
    void ScrollTo(int index);
    const std::vector<Node*>& Cells() const { return m_Cells; }

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

protected:
    void Update() override;

private:
    int RowCount() const;
    int VisibleRows() const;
    int FirstRow() const;
    float RowPitch() const { return m_CellSize.y + m_Spacing.y; }
    Node* Content() const;
    void EnsureCells();
    void Layout(bool rebindAll);

    Vec2 m_CellSize{100, 100};
    Vec2 m_Spacing;
    Vec2 m_Padding{8, 8};
    int m_Columns = 1;
    int m_ItemCount = 0;
    int m_BoundFirstRow = -1;
    CellFactory m_Factory;
    CellBinder m_Binder;
    std::vector<Node*> m_Cells;
    std::vector<int> m_CellIndex;
};

} // namespace engine
