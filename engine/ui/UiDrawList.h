#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/UiWidget.h"

#include <vector>

namespace engine {

class Node;

// One widget for a backend to draw. Rectangles are in window pixels from the top left corner,
// y downwards (x, y is the top left corner). Read the kind's properties through As<T>():
// Image (sprite or texture, fill), Text (runs, size, alignment), Toggle (on), Slider (normalised
// value), InputField (display text, placeholder shown), Joystick (knob offset).
struct UiDrawItem {
    const Node* node = nullptr;
    const UiWidget* widget = nullptr;
    WidgetKind kind = WidgetKind::Image;
    // Unturned; the widget shows it turned by the rotation about its centre.
    Rect rect;
    Rect clip;
    // Degrees counter-clockwise on screen.
    float rotation = 0;
    // The widget's colour times the state tint of a button on the same node.
    Color tint;

    template <class T> const T* As() const { return static_cast<const T*>(widget); }
};

// Every visible widget of every enabled canvas, back to front.
std::vector<UiDrawItem> CollectUiDrawList();

} // namespace engine
