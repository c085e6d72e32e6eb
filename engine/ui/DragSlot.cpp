#include "engine/ui/DragSlot.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

namespace {

// Canvas units per screen pixel along x at the node: dragging moves the tile with the pointer
// whatever the window's size.
float CanvasUnitsPerPixel(const Node& node, const RectTransform& rect) {
    const float pixels = ScreenRectOf(node).Size().x;
    return pixels > 0 ? rect.Size().x / pixels : 1.0f;
}

} // namespace

void DragSlot::OnBeginDrag(const PointerEventData& /*event*/) {
    auto* rect = GetComponent<RectTransform>();
    if (!draggable || !rect)
        return;
    m_Dragging = true;
    m_Home = rect->AnchoredPosition();
    m_HomeSibling = GetNode()->SiblingIndex();
    // Drawn above the other slots while it moves.
    GetNode()->SetAsLastSibling();
}

void DragSlot::OnDrag(const PointerEventData& event) {
    auto* rect = GetComponent<RectTransform>();
    if (!m_Dragging || !rect)
        return;
    const float scale = CanvasUnitsPerPixel(*GetNode(), *rect);
    rect->SetAnchoredPosition(rect->AnchoredPosition() + event.delta * scale);
}

void DragSlot::OnEndDrag(const PointerEventData& event) {
    if (!m_Dragging)
        return;
    m_Dragging = false;
    GetNode()->SetSiblingIndex(m_HomeSibling);
    DragSlot* target = SlotUnder(event.position);
    // Over another slot the owner moves the tiles; anywhere else the tile goes home.
    if (!target)
        GetComponent<RectTransform>()->SetAnchoredPosition(m_Home);
    onDropped.Invoke(target);
}

void DragSlot::OnPointerClick(const PointerEventData& /*event*/) {
    if (!m_Dragging)
        onClick.Invoke();
}

DragSlot* DragSlot::SlotUnder(Vec2 screenPosition) const {
    const Node* parent = GetNode()->Parent();
    if (!parent)
        return nullptr;
    for (const auto& sibling : parent->Children()) {
        if (sibling.get() == GetNode() || !sibling->IsActiveInHierarchy())
            continue;
        auto* slot = sibling->GetComponent<DragSlot>();
        if (slot && ScreenRectOf(*sibling).Contains(screenPosition))
            return slot;
    }
    return nullptr;
}

} // namespace engine
