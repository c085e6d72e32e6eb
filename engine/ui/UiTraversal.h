#pragma once

#include "engine/math/Rect.h"

#include <vector>

namespace engine {

class Canvas;
class Node;
class UiWidget;

// A widget as the canvas places it: rectangles in screen pixels from the lower left, y upwards.
struct UiElement {
    Node* node = nullptr;
    UiWidget* widget = nullptr;
    Rect screenRect;
    // The area it may show in: the screen cut down by the masks and scroll views above it.
    Rect clipRect;
};

// Appends the canvas's active, enabled widgets in drawing order: a node before its children,
// later siblings over earlier ones. Node scales apply around each rectangle's pivot.
void CollectWidgets(Canvas& canvas, std::vector<UiElement>& out);

// The node's rectangle on screen (pixels from the lower left), from the canvas above it.
Rect ScreenRectOf(const Node& node);

// The topmost raycast-target widget's node under the point over all canvases, or none.
Node* RaycastTopmost(Vec2 screenPosition);

} // namespace engine
