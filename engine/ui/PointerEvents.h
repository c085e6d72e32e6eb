#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Signal.h"

namespace engine {

// Pointer events of a node as signals, for game code that wants them without a class of its own
// (dragging a model preview, a press-and-hold). Needs a raycast-target widget to be hit.
class PointerEvents : public Component,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerClickHandler,
                      public DragHandler {
public:
    Signal<const PointerEventData&> onDown;
    Signal<const PointerEventData&> onUp;
    Signal<const PointerEventData&> onClick;
    Signal<const PointerEventData&> onBeginDrag;
    Signal<const PointerEventData&> onDrag;
    Signal<const PointerEventData&> onEndDrag;

    void OnPointerDown(const PointerEventData& event) override { onDown.Invoke(event); }
    void OnPointerUp(const PointerEventData& event) override { onUp.Invoke(event); }
    void OnPointerClick(const PointerEventData& event) override { onClick.Invoke(event); }
    void OnBeginDrag(const PointerEventData& event) override { onBeginDrag.Invoke(event); }
    void OnDrag(const PointerEventData& event) override { onDrag.Invoke(event); }
    void OnEndDrag(const PointerEventData& event) override { onEndDrag.Invoke(event); }
};

} // namespace engine
