#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/Text.h"

#include <vector>

namespace engine {

class RectTransform;

struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

// Places the active children (those with a rect transform) inside this node's rectangle. Each
// child is anchored to the top left corner; the child alignment places the block of children.
// With fit content on, the group first sizes itself to hold them along its layout axis (for a
// scroll view's content). Layouts are rebuilt at the end of every frame, deepest first, and on
// RebuildAll or Rebuild.
class LayoutGroup : public LayoutController {
public:
    Padding GetPadding() const { return m_Padding; }
    void SetPadding(Padding padding) { m_Padding = padding; }
    TextAnchor ChildAlignment() const { return m_Alignment; }
    void SetChildAlignment(TextAnchor alignment) { m_Alignment = alignment; }
    bool FitContent() const { return m_FitContent; }
    void SetFitContent(bool fit) { m_FitContent = fit; }

    void Rebuild() override;

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

protected:
    struct Item {
        RectTransform* rect;
        Vec2 size;
    };

    // Resizes the group (when fitting) and places the items; positions are from the top left
    // corner of the group's rectangle, y downwards.
    virtual void Arrange(std::vector<Item>& items, RectTransform& self) = 0;
    static void Place(const Item& item, Vec2 topLeft, Vec2 size);
    // The fraction of free space before the block, per axis, from the child alignment.
    Vec2 AlignmentFraction() const;

private:
    Padding m_Padding;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    bool m_FitContent = false;
};

// Children in a column (vertical) or a row (horizontal), spaced apart; optionally stretched
// across the other axis. With control child size on, a child with a Text takes the text's measured
// size along the axis: in a column the height of its lines (wrapped in the width it gets), in a
// row the width of its longest line.
class LinearLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return m_Spacing; }
    void SetSpacing(float spacing) { m_Spacing = spacing; }
    bool StretchChildren() const { return m_Stretch; }
    void SetStretchChildren(bool stretch) { m_Stretch = stretch; }
    bool ControlChildSize() const { return m_ControlChildSize; }
    void SetControlChildSize(bool control) { m_ControlChildSize = control; }

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

protected:
    explicit LinearLayoutGroup(bool vertical) : m_Vertical(vertical) {}
    void Arrange(std::vector<Item>& items, RectTransform& self) override;

private:
    Vec2 SizeOf(const Item& item, Vec2 inner) const;

    bool m_Vertical;
    float m_Spacing = 0;
    bool m_Stretch = false;
    bool m_ControlChildSize = false;
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

// Children as equal cells, filled row by row from the top left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 CellSize() const { return m_CellSize; }
    void SetCellSize(Vec2 size) { m_CellSize = size; }
    Vec2 Spacing() const { return m_Spacing; }
    void SetSpacing(Vec2 spacing) { m_Spacing = spacing; }
    void SetConstraint(Constraint constraint, int count) {
        m_Constraint = constraint;
        m_ConstraintCount = count;
    }

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

protected:
    void Arrange(std::vector<Item>& items, RectTransform& self) override;

private:
    int Columns(float width, int count) const;

    Vec2 m_CellSize{100, 100};
    Vec2 m_Spacing;
    Constraint m_Constraint = Constraint::Flexible;
    int m_ConstraintCount = 2;
};

} // namespace engine
