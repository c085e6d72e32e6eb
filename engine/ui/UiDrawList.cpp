/*
 * Flattens the widgets of the active canvases into a list a backend can draw in order.
 * CollectWidgets supplies the elements in screen space with y upwards; each one gets its final
 * tint and has its rectangles flipped to y downwards.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

namespace {

Rect TopDown(const Rect& r) {
    // The top edge becomes y: on a screen 600 high, a rectangle at y 100 with height 50 moves to
    // 450.
    return {r.x, static_cast<float>(Screen::Height()) - (r.y + r.height), r.width, r.height};
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The quad as a rectangle about its centre, and the turn that lays it onto the quad.
Rect Unturned(const UiQuad& quad) {
    // The axis lengths are the sides after scaling, whatever way the quad is turned.
    Vec2 size{quad.axisX.Length(), quad.axisY.Length()};
    Vec2 low = quad.Centre() - size * 0.5f;
    return {low.x, low.y, size.x, size.y};
}

} // namespace

std::vector<UiDrawItem> CollectUiDrawList() {
    std::vector<UiElement> elements;
    for (Canvas* canvas : Canvas::ActiveCanvases())
        CollectWidgets(*canvas, elements);
    std::vector<UiDrawItem> items;
    items.reserve(elements.size());
    for (const UiElement& element : elements) {
        Color tint = element.widget->GetColor();
        if (const auto* button = element.node->GetComponent<Button>())
            tint = Multiply(tint, button->StateTint());
        // An upright quad has a level x axis, and its screen rectangle can be used as it is.
        bool turned = element.quad.axisX.y != 0;
        Rect rect = turned ? Unturned(element.quad) : element.screenRect;
        // The rotation keeps its sign despite the flip, since it is given as seen on screen.
        items.push_back({element.node, element.widget, element.widget->Kind(), TopDown(rect),
                         TopDown(element.clipRect), turned ? element.quad.Rotation() : 0.0f, tint});
    }
    return items;
}

} // namespace engine
