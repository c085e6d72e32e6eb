/*
 * Shows a long list through a small pool of cells. SetItemCount sizes the content and fills the
 * pool, Update watches the scroll position, and Layout assigns items to cells and calls the
 * binder. The cells act as a ring of rows: when the first row changes, cells whose item is still
 * in the window are left alone and the others get new items. The factory has to be set before
 * SetItemCount, since the pool grows only there.
 */
#include "engine/ui/RecycledGrid.h"

#include "engine/core/Node.h"
#include "engine/prefab/JsonMath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace engine {

Node* RecycledGrid::Content() const {
    auto* scroll = GetComponent<ScrollRect>();
    return scroll ? scroll->Content() : nullptr;
}

// Rounds up, so a part-filled row counts: 7 items in 3 columns make 3 rows.
int RecycledGrid::RowCount() const {
    return (m_ItemCount + m_Columns - 1) / m_Columns;
}

// The rows the view can hold, one more for the row half in and half out while scrolling.
int RecycledGrid::VisibleRows() const {
    auto* view = GetComponent<RectTransform>();
    const float height = view ? view->Size().y : 0;
    // A view 250 high with a pitch of 100 gives 3 + 1 = 4 rows. The pitch is a divisor and must be
    // above zero.
    return static_cast<int>(std::ceil(height / RowPitch())) + 1;
}

int RecycledGrid::FirstRow() const {
    Node* content = Content();
    auto* rect = content ? content->GetComponent<RectTransform>() : nullptr;
    const float scrolled = rect ? rect->AnchoredPosition().y - m_Padding.y : 0;
    const int row = static_cast<int>(std::floor(scrolled / RowPitch()));
    // The window stops at the last row: with 10 rows and 4 visible, the first row is at most 6.
    return std::clamp(row, 0, std::max(0, RowCount() - VisibleRows()));
}

void RecycledGrid::SetItemCount(int count) {
    m_ItemCount = std::max(0, count);
    if (Node* content = Content()) {
        if (auto* rect = content->GetComponent<RectTransform>()) {
            // The last row has no spacing below it, so one spacing is taken off: 3 rows of 100
            // spaced by 10 with padding 8 need 16 + 330 - 10 = 336.
            const float height = m_Padding.y * 2 + static_cast<float>(RowCount()) * RowPitch() - m_Spacing.y;
            rect->SetSizeDelta({rect->SizeDelta().x, std::max(0.0f, height)});
        }
    }
    EnsureCells();
    Layout(true);
}

void RecycledGrid::Rebind() {
    Layout(true);
}

void RecycledGrid::EnsureCells() {
    Node* content = Content();
    const size_t wanted = static_cast<size_t>(std::min(m_ItemCount, VisibleRows() * m_Columns));
    while (content && m_Factory && m_Cells.size() < wanted) {
        Node* cell = m_Factory(*content);
        // Without this stop, a factory that returns null would keep the loop running forever.
        if (!cell)
            break;
        m_Cells.push_back(cell);
        m_CellIndex.push_back(-1);
    }
}

void RecycledGrid::Update() {
    // The bound row starts at -1, which FirstRow never returns, so the first update runs a layout.
    if (FirstRow() != m_BoundFirstRow)
        Layout(false);
}

void RecycledGrid::Layout(bool rebindAll) {
    const int first = FirstRow();
    m_BoundFirstRow = first;
    for (size_t k = 0; k < m_Cells.size(); ++k) {
        // Cell k keeps its column; its row wraps around the window of shown rows.
        const int column = static_cast<int>(k) % m_Columns;
        const int slotRow = static_cast<int>(k) / m_Columns;
        const int rows = static_cast<int>(m_Cells.size() + m_Columns - 1) / m_Columns;
        // Adding rows makes the negative remainder positive. With 3 pool rows and first = 4, slots
        // 0, 1, 2 show rows 6, 4, 5; at first = 5 only slot 1 changes, from row 4 to row 7.
        const int row = first + ((slotRow - first) % rows + rows) % rows;
        const int index = row * m_Columns + column;
        Node* cell = m_Cells[k];
        const bool used = index < m_ItemCount;
        cell->SetActive(used);
        // A hidden cell keeps its last index, which is why CellOf also checks that the cell is
        // active.
        if (!used || (!rebindAll && m_CellIndex[k] == index))
            continue;
        m_CellIndex[k] = index;
        if (auto* rect = cell->GetComponent<RectTransform>()) {
            rect->SetAnchors({0, 1}, {0, 1});
            rect->SetPivot({0.5f, 0.5f});
            rect->SetSizeDelta(m_CellSize);
            rect->SetAnchoredPosition(
                {m_Padding.x + static_cast<float>(column) * (m_CellSize.x + m_Spacing.x) + m_CellSize.x / 2,
                 -(m_Padding.y + static_cast<float>(row) * RowPitch() + m_CellSize.y / 2)});
        }
        if (m_Binder)
            m_Binder(*cell, index);
    }
}

Node* RecycledGrid::CellOf(int index) const {
    for (size_t k = 0; k < m_Cells.size(); ++k) {
        if (m_CellIndex[k] == index && m_Cells[k]->IsActiveSelf())
            return m_Cells[k];
    }
    return nullptr;
}

void RecycledGrid::ScrollTo(int index) {
    Node* content = Content();
    auto* rect = content ? content->GetComponent<RectTransform>() : nullptr;
    if (!rect)
        return;
    const int row = std::clamp(index / m_Columns, 0, std::max(0, RowCount() - 1));
    rect->SetAnchoredPosition(
        {rect->AnchoredPosition().x, m_Padding.y + static_cast<float>(row) * RowPitch()});
    // A zero scroll moves nothing itself but clamps the new position and raises the change signal,
    // so near the end the row may not come first.
    if (auto* scroll = GetComponent<ScrollRect>())
        scroll->ScrollBy({0, 0});
    // Lays out at once, so CellOf is up to date before the next Update.
    Layout(false);
}

void RecycledGrid::LoadSettings(const nlohmann::json& settings) {
    ReadSetting(settings, "cellSize", m_CellSize);
    ReadSetting(settings, "spacing", m_Spacing);
    ReadSetting(settings, "padding", m_Padding);
    int columns = m_Columns;
    ReadSetting(settings, "columns", columns);
    SetColumns(columns);
}

void RecycledGrid::SaveSettings(nlohmann::json& settings) const {
    settings["cellSize"] = m_CellSize;
    settings["spacing"] = m_Spacing;
    settings["padding"] = m_Padding;
    settings["columns"] = m_Columns;
}

} // namespace engine
