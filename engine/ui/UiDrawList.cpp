#include "engine/ui/UiDrawList.h"

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

namespace {

Rect TopDown(const Rect& r) {
    return {r.x, static_cast<float>(Screen::Height()) - (r.y + r.height), r.width, r.height};
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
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
        items.push_back({element.node, element.widget, element.widget->Kind(), TopDown(element.screenRect),
                         TopDown(element.clipRect), tint});
    }
    return items;
}

} // namespace engine
