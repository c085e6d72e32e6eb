#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

// Where a UI node sits inside its parent's rectangle, in canvas units with y upwards.
// The anchors pick a point or an area of the parent (0..1 each axis); the pivot is the point of
// this rectangle (0..1) that the anchored position places, relative to the anchor; the size
// delta is the size beyond the anchor area. The anchored position is the node's local position
// (x, y), so moving and tweening the node moves the rectangle. The node's scale and the z of its
// rotation (degrees, counter-clockwise) apply about the pivot when the canvas places it.
class RectTransform : public Component {
public:
    Vec2 AnchorMin() const { return m_AnchorMin; }
    Vec2 AnchorMax() const { return m_AnchorMax; }
    Vec2 Pivot() const { return m_Pivot; }
    Vec2 SizeDelta() const { return m_SizeDelta; }
    Vec2 AnchoredPosition() const;
    void SetAnchorMin(Vec2 anchor) { m_AnchorMin = anchor; }
    void SetAnchorMax(Vec2 anchor) { m_AnchorMax = anchor; }
    void SetAnchors(Vec2 min, Vec2 max) {
        m_AnchorMin = min;
        m_AnchorMax = max;
    }
    void SetPivot(Vec2 pivot) { m_Pivot = pivot; }
    void SetSizeDelta(Vec2 size) { m_SizeDelta = size; }
    void SetAnchoredPosition(Vec2 position);

    // Edges relative to the anchor area: lower-left and upper-right corners.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);

    // This rectangle within a parent rectangle (both in the parent's units).
    Rect RectIn(const Rect& parent) const;
    // This rectangle in canvas units, ignoring scales on the way.
    Rect CanvasRect() const;
    Vec2 Size() const { return CanvasRect().Size(); }
    // Sets the size along the axes whatever the anchors are.
    void SetSize(Vec2 size);

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

    // The rectangle the node's parent gives it: the parent's rect, or the canvas, or the screen.
    static Rect ParentRect(const Node& node);

private:
    Vec2 m_AnchorMin{0.5f, 0.5f};
    Vec2 m_AnchorMax{0.5f, 0.5f};
    Vec2 m_Pivot{0.5f, 0.5f};
    Vec2 m_SizeDelta{100, 100};
};

} // namespace engine
