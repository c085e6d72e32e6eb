/*
 * Sizes and places a rectangle's active children in a row, a column or a grid. Rebuild measures
 * the children and passes them to Arrange, which each kind of group supplies. Arrange may first
 * resize the group to fit its content, and only then shares out the space left over, because the
 * alignment depends on the final size. Offsets run right and down from the top left corner until
 * Place turns them into anchored positions.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/prefab/JsonMath.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine {

void LayoutGroup::Rebuild() {
    auto* self = GetComponent<RectTransform>();
    if (!self)
        return;
    // Children are measured against the group's rectangle as it stands before Arrange may resize
    // it.
    Rect own = self->CanvasRect();
    std::vector<Item> items;
    for (const auto& child : GetNode()->Children()) {
        auto* rect = child->GetComponent<RectTransform>();
        // Inactive or destroyed children take up no cell and no spacing.
        if (rect && child->IsActiveSelf() && !child->IsDestroyed())
            items.push_back({rect, rect->RectIn(own).Size()});
    }
    Arrange(items, *self);
}

void LayoutGroup::Place(const Item& item, Vec2 topLeft, Vec2 size) {
    RectTransform& rect = *item.rect;
    // With both anchors on the parent's top left corner, the size delta is the whole size. The
    // position is that of the pivot, with y pointing up: a 100 by 40 child at (10, 20) with its
    // pivot in the middle goes to (60, -40).
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetSizeDelta(size);
    Vec2 pivot = rect.Pivot();
    rect.SetAnchoredPosition({topLeft.x + size.x * pivot.x, -(topLeft.y + size.y * (1 - pivot.y))});
}

Vec2 LayoutGroup::AlignmentFraction() const {
    int index = static_cast<int>(m_Alignment);
    // Takes the anchor's values as rows of three: index 5 gives (1, 0.5), the far end of the width
    // and half the height.
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

void LayoutGroup::LoadSettings(const nlohmann::json& settings) {
    // Only an array of exactly four entries replaces the padding.
    if (auto it = settings.find("padding"); it != settings.end() && it->is_array() && it->size() == 4)
        m_Padding = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                     (*it)[3].get<float>()};
    ReadSetting(settings, "fitContent", m_FitContent);
    std::string alignment;
    ReadSetting(settings, "childAlignment", alignment);
    m_Alignment = ParseTextAnchor(alignment).value_or(m_Alignment);
}

void LayoutGroup::SaveSettings(nlohmann::json& settings) const {
    settings["padding"] = {m_Padding.left, m_Padding.right, m_Padding.top, m_Padding.bottom};
    settings["fitContent"] = m_FitContent;
    settings["childAlignment"] = TextAnchorName(m_Alignment);
}

Vec2 LinearLayoutGroup::SizeOf(const Item& item, Vec2 inner) const {
    Vec2 size = item.size;
    // The stretched side is settled first, because in a column the text's height is asked for at
    // that width. In a row the text is measured with no practical limit on its width.
    if (m_Stretch) {
        if (m_Vertical)
            size.x = inner.x;
        else
            size.y = inner.y;
    }
    const Text* text = m_ControlChildSize ? item.rect->GetComponent<Text>() : nullptr;
    if (text) {
        if (m_Vertical)
            size.y = text->PreferredSize(size.x).y;
        else
            size.x = text->PreferredSize(FLT_MAX).x;
    }
    return size;
}

void LinearLayoutGroup::Arrange(std::vector<Item>& items, RectTransform& self) {
    Padding padding = GetPadding();
    Vec2 inner = self.CanvasRect().Size() - Vec2{padding.left + padding.right, padding.top + padding.bottom};
    std::vector<Vec2> sizes;
    float along = 0;
    for (const Item& item : items) {
        sizes.push_back(SizeOf(item, inner));
        along += m_Vertical ? sizes.back().y : sizes.back().x;
    }
    // Spacing lies between children, so three of them at 10 add 20. The test keeps an empty group
    // from subtracting 1 from an unsigned zero.
    if (!items.empty())
        along += m_Spacing * static_cast<float>(items.size() - 1);
    // Only the side along the row or column is fitted. The inner size is read again afterwards,
    // since the alignment below needs the new one.
    if (FitContent()) {
        Vec2 size = self.CanvasRect().Size();
        if (m_Vertical)
            size.y = padding.top + padding.bottom + along;
        else
            size.x = padding.left + padding.right + along;
        self.SetSize(size);
        inner = self.CanvasRect().Size() - Vec2{padding.left + padding.right, padding.top + padding.bottom};
    }
    Vec2 align = AlignmentFraction();
    // The free length is shared by the alignment: 200 of children in 300 of room, centred, start
    // 50 after the padding. When the children overflow it is negative, and centred ones stick out
    // equally at both ends.
    float cursor =
        m_Vertical ? padding.top + (inner.y - along) * align.y : padding.left + (inner.x - along) * align.x;
    for (size_t i = 0; i < items.size(); ++i) {
        Vec2 size = sizes[i];
        // Across the row or column, each child is aligned by its own size.
        Vec2 topLeft = m_Vertical ? Vec2{padding.left + (inner.x - size.x) * align.x, cursor}
                                  : Vec2{cursor, padding.top + (inner.y - size.y) * align.y};
        Place(items[i], topLeft, size);
        cursor += (m_Vertical ? size.y : size.x) + m_Spacing;
    }
}

void LinearLayoutGroup::LoadSettings(const nlohmann::json& settings) {
    LayoutGroup::LoadSettings(settings);
    ReadSetting(settings, "spacing", m_Spacing);
    ReadSetting(settings, "stretchChildren", m_Stretch);
    ReadSetting(settings, "controlChildSize", m_ControlChildSize);
}

void LinearLayoutGroup::SaveSettings(nlohmann::json& settings) const {
    LayoutGroup::SaveSettings(settings);
    settings["spacing"] = m_Spacing;
    settings["stretchChildren"] = m_Stretch;
    settings["controlChildSize"] = m_ControlChildSize;
}

int GridLayoutGroup::Columns(float width, int count) const {
    // At least 1, which also keeps the division below from dividing by zero.
    int fixed = std::max(1, m_ConstraintCount);
    switch (m_Constraint) {
    case Constraint::FixedColumnCount:
        return fixed;
    case Constraint::FixedRowCount:
        // Rounded up so that the rows suffice: 7 children in 3 rows need 3 columns.
        return std::max(1, (count + fixed - 1) / fixed);
    case Constraint::Flexible:
        break;
    }
    // n cells have only n - 1 gaps, so one gap is added to the width before dividing: 320 wide
    // with cells of 100 and spacing 10 gives 330 / 110 = 3. A group narrower than one cell still
    // gets a column.
    return std::max(1, static_cast<int>(std::floor((width + m_Spacing.x) / (m_CellSize.x + m_Spacing.x))));
}

void GridLayoutGroup::Arrange(std::vector<Item>& items, RectTransform& self) {
    Padding padding = GetPadding();
    int count = static_cast<int>(items.size());
    float innerWidth = self.CanvasRect().width - padding.left - padding.right;
    int columns = Columns(innerWidth, count);
    int rows = count == 0 ? 0 : (count + columns - 1) / columns;
    // A single row that is not full is aligned by the columns it uses: 2 children in 4 columns
    // make a block two cells wide.
    int usedColumns = std::min(columns, count);
    Vec2 block{usedColumns * m_CellSize.x + std::max(0, usedColumns - 1) * m_Spacing.x,
               rows * m_CellSize.y + std::max(0, rows - 1) * m_Spacing.y};
    // Only the height is fitted; the width stays, as a flexible column count was worked out from
    // it.
    if (FitContent())
        self.SetSize({self.CanvasRect().width, padding.top + padding.bottom + block.y});
    Vec2 inner = self.CanvasRect().Size() - Vec2{padding.left + padding.right, padding.top + padding.bottom};
    // The block is aligned as a whole, so a last row that is not full still starts at the block's
    // left edge.
    Vec2 start = Vec2{padding.left, padding.top} + (inner - block).Scaled(AlignmentFraction());
    for (int i = 0; i < count; ++i) {
        // Fills row by row: with 3 columns, index 4 lands in column 1 of row 1, both counted from
        // 0.
        Vec2 cell{static_cast<float>(i % columns), static_cast<float>(i / columns)};
        Place(items[i], start + cell.Scaled(m_CellSize + m_Spacing), m_CellSize);
    }
}

void GridLayoutGroup::LoadSettings(const nlohmann::json& settings) {
    LayoutGroup::LoadSettings(settings);
    ReadSetting(settings, "cellSize", m_CellSize);
    ReadSetting(settings, "spacing", m_Spacing);
    ReadSetting(settings, "constraintCount", m_ConstraintCount);
    std::string constraint;
    ReadSetting(settings, "constraint", constraint);
    // Any other name keeps the present constraint.
    if (constraint == "FixedColumnCount")
        m_Constraint = Constraint::FixedColumnCount;
    else if (constraint == "FixedRowCount")
        m_Constraint = Constraint::FixedRowCount;
    else if (constraint == "Flexible")
        m_Constraint = Constraint::Flexible;
}

void GridLayoutGroup::SaveSettings(nlohmann::json& settings) const {
    LayoutGroup::SaveSettings(settings);
    settings["cellSize"] = m_CellSize;
    settings["spacing"] = m_Spacing;
    settings["constraintCount"] = m_ConstraintCount;
    // Indexed by the enum's value, so the order must follow Constraint's.
    const char* names[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
    settings["constraint"] = names[static_cast<int>(m_Constraint)];
}

} // namespace engine
