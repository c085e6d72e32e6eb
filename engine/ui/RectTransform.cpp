/*
 * Computes UI rectangles from anchors, pivot, size delta and the node's local position. CanvasRect
 * gets the surrounding rectangle from ParentRect, which may climb several ancestors to find one,
 * and RectIn then places this rectangle inside it. No result is cached here, so a query reflects
 * the ancestors as they are at that moment.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Screen.h"
#include "engine/prefab/JsonMath.h"
#include "engine/ui/Canvas.h"

namespace engine {

Vec2 RectTransform::AnchoredPosition() const {
    Vec3 position = GetNode()->LocalPosition();
    return {position.x, position.y};
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Vec3 local = GetNode()->LocalPosition();
    GetNode()->SetLocalPosition({position.x, position.y, local.z});
}

Vec2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - m_SizeDelta.Scaled(m_Pivot);
}

Vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + m_SizeDelta.Scaled(Vec2{1, 1} - m_Pivot);
}

void RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
    m_SizeDelta = offsetMax - offsetMin;
    // Uses the new size delta, so it must come second: offsets (10, 10) and (110, 60) give size
    // (100, 50) and, with a centred pivot, position (60, 35).
    SetAnchoredPosition(offsetMin + m_SizeDelta.Scaled(m_Pivot));
}

// With centred anchors and pivot, size delta (100, 100) and position (10, 0) in a 200 by 100
// parent at the origin, the pivot point is (110, 50) and the lower left corner (60, 0).
Rect RectTransform::RectIn(const Rect& parent) const {
    Vec2 anchorLow = parent.Min() + parent.Size().Scaled(m_AnchorMin);
    Vec2 anchorHigh = parent.Min() + parent.Size().Scaled(m_AnchorMax);
    Vec2 size = anchorHigh - anchorLow + m_SizeDelta;
    Vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow).Scaled(m_Pivot) + AnchoredPosition();
    Vec2 low = pivotPoint - size.Scaled(m_Pivot);
    return {low.x, low.y, size.x, size.y};
}

Rect RectTransform::ParentRect(const Node& node) {
    const Node* parent = node.Parent();
    if (!parent)
        return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    if (const auto* canvas = parent->GetComponent<Canvas>())
        return canvas->CanvasArea();
    if (const auto* rect = parent->GetComponent<RectTransform>())
        return rect->CanvasRect();
    // A parent with neither a canvas nor a rect transform is passed over, and its own parent is
    // asked.
    return ParentRect(*parent);
}

Rect RectTransform::CanvasRect() const {
    if (const auto* canvas = GetNode()->GetComponent<Canvas>())
        return canvas->CanvasArea();
    return RectIn(ParentRect(*GetNode()));
}

void RectTransform::SetSize(Vec2 size) {
    Rect parent = ParentRect(*GetNode());
    // Solves RectIn's size sum for the delta: a width of 150 under anchors spanning a 200 wide
    // parent needs -50. The pivot point stays where it is.
    m_SizeDelta = size - parent.Size().Scaled(m_AnchorMax - m_AnchorMin);
}

void RectTransform::LoadSettings(const nlohmann::json& settings) {
    ReadSetting(settings, "anchorMin", m_AnchorMin);
    ReadSetting(settings, "anchorMax", m_AnchorMax);
    ReadSetting(settings, "pivot", m_Pivot);
    ReadSetting(settings, "size", m_SizeDelta);
    Vec2 position = AnchoredPosition();
    ReadSetting(settings, "position", position);
    SetAnchoredPosition(position);
}

void RectTransform::SaveSettings(nlohmann::json& settings) const {
    settings["anchorMin"] = m_AnchorMin;
    settings["anchorMax"] = m_AnchorMax;
    settings["pivot"] = m_Pivot;
    settings["size"] = m_SizeDelta;
    settings["position"] = AnchoredPosition();
}

} // namespace engine
