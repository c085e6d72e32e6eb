#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Signal.h"

namespace engine {

// A tile that can be dragged onto another slot among its siblings. While dragged it follows the
// pointer and is drawn above them. Released over another slot it stays where it was let go and
// reports that slot, so its owner decides what the drop means and moves the tiles (two team places
// swapping, say); released anywhere else it goes back to its place and reports none. A plain click
// is reported apart from a drag.
class DragSlot : public Component, public DragHandler, public PointerClickHandler {
public:
    // The slot the tile was released over; null when released elsewhere or not dragged at all.
    Signal<DragSlot*> onDropped;
    Signal<> onClick;
    // An empty tile stays where it is.
    bool draggable = true;

    bool IsDragging() const { return m_Dragging; }

    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;

private:
    DragSlot* SlotUnder(Vec2 screenPosition) const;

    bool m_Dragging = false;
    Vec2 m_Home;
    int m_HomeSibling = 0;
};

} // namespace engine
