#pragma once

#include "engine/math/Vec2.h"

namespace engine {

class Node;

// A pointer event as UI handlers get it; positions in screen pixels from the lower left.
struct PointerEventData {
    int fingerId = 0;
    Vec2 position;
    Vec2 pressPosition;
    // Movement since the previous event of this pointer.
    Vec2 delta;
    // The node the pointer hit (the handler may sit on one of its ancestors).
    Node* hitNode = nullptr;
};

// Interfaces a component implements to receive pointer events. An event goes to the first node,
// from the topmost node under the pointer upwards, that has a component with the interface.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// Clicked: pressed and released over the same node without a drag going elsewhere.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
    virtual void OnDrag(const PointerEventData& event) = 0;
    virtual void OnEndDrag(const PointerEventData& /*event*/) {}
};

// Decides whether a point counts as touching the node it sits on, and every node below it.
// A node under a filter that says no is skipped by hit tests: the touch falls through.
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vec2 screenPosition) const = 0;
};

} // namespace engine
