#pragma once

#include "engine/math/Rect.h"

#include <vector>

namespace engine {

class Canvas;
class Node;
class UiWidget;

// A rectangle as it lands on screen, turned and scaled: its corners are origin, origin + axisX,
// origin + axisY and origin + axisX + axisY (axisX runs along its width, axisY along its height).
struct UiQuad {
    Vec2 origin;
    Vec2 axisX;
    Vec2 axisY;

    bool Contains(Vec2 point) const;
    Vec2 Centre() const { return origin + (axisX + axisY) * 0.5f; }
    // Counter-clockwise turn on screen, in degrees.
    float Rotation() const;
    Rect Bounds() const;
};

// A widget as the canvas places it: rectangles in screen pixels from the lower left, y upwards.
struct UiElement {
    Node* node = nullptr;
    UiWidget* widget = nullptr;
    UiQuad quad;
    // The quad's bounding box.
    Rect screenRect;
    // The area it may show in: the screen cut down by the masks and scroll views above it.
    Rect clipRect;
};

// Appends the canvas's active, enabled widgets in drawing order: a node before its children,
// later siblings over earlier ones. Node scales and turns (the z of the local rotation, degrees
// counter-clockwise) apply around each rectangle's pivot. A turned mask clips to its bounding box.
void CollectWidgets(Canvas& canvas, std::vector<UiElement>& out);

// The node's rectangle on screen (pixels from the lower left), from the canvas above it.
Rect ScreenRectOf(const Node& node);

// The topmost raycast-target widget's node under the point over all canvases, or none.
Node* RaycastTopmost(Vec2 screenPosition);

} // namespace engine
