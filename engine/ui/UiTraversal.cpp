#include "engine/ui/UiTraversal.h"

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiWidget.h"

#include <algorithm>

namespace engine {

namespace {

// screen = offset + scale * canvasPoint, per axis.
struct Placement {
    Vec2 offset;
    Vec2 scale{1, 1};

    Vec2 Apply(Vec2 p) const { return offset + scale.Scaled(p); }
    Rect Apply(const Rect& r) const {
        Vec2 a = Apply(r.Min());
        Vec2 b = Apply(r.Max());
        return Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                                {std::max(a.x, b.x), std::max(a.y, b.y)});
    }
};

Rect ScreenArea() {
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

// Places a child inside its parent's rectangle; nodes without a rect transform take the parent's.
void PlaceChild(const Node& child, Rect& rect, Placement& placement) {
    const auto* transform = child.GetComponent<RectTransform>();
    if (!transform)
        return;
    rect = transform->RectIn(rect);
    Vec3 scale = child.LocalScale();
    if (scale.x == 1 && scale.y == 1)
        return;
    Vec2 s{scale.x, scale.y};
    Vec2 pivot = rect.Min() + rect.Size().Scaled(transform->Pivot());
    placement.offset = placement.offset + placement.scale.Scaled(pivot - s.Scaled(pivot));
    placement.scale = placement.scale.Scaled(s);
}

bool Clips(const Node& node) {
    const auto* mask = node.GetComponent<RectMask>();
    const auto* scroll = node.GetComponent<ScrollRect>();
    return (mask && mask->IsEnabled()) || (scroll && scroll->IsEnabled());
}

void AddWidgets(Node& node, const Rect& screenRect, const Rect& clip, std::vector<UiElement>& out) {
    for (const auto& component : node.Components()) {
        auto* widget = dynamic_cast<UiWidget*>(component.get());
        if (widget && widget->IsEnabled() && !widget->IsDestroyed())
            out.push_back({&node, widget, screenRect, clip});
    }
}

void Walk(Node& node, const Rect& rect, const Placement& placement, const Rect& clip,
          std::vector<UiElement>& out) {
    for (const auto& child : node.Children()) {
        if (!child->IsActiveInHierarchy() || child->IsDestroyed())
            continue;
        Rect childRect = rect;
        Placement childPlacement = placement;
        PlaceChild(*child, childRect, childPlacement);
        Rect screenRect = childPlacement.Apply(childRect);
        AddWidgets(*child, screenRect, clip, out);
        Walk(*child, childRect, childPlacement, Clips(*child) ? clip.Intersect(screenRect) : clip, out);
    }
}

bool PassesFilters(const Node* node, const Node* canvasNode, Vec2 point) {
    for (; node; node = node->Parent()) {
        for (const auto& component : node->Components())
            if (const auto* filter = dynamic_cast<const RaycastFilter*>(component.get()))
                if (component->IsEnabled() && !filter->IsRaycastLocationValid(point))
                    return false;
        if (node == canvasNode)
            break;
    }
    return true;
}

} // namespace

void CollectWidgets(Canvas& canvas, std::vector<UiElement>& out) {
    Node& root = *canvas.GetNode();
    Placement placement{{0, 0}, {canvas.ScaleFactor(), canvas.ScaleFactor()}};
    Rect area = canvas.CanvasArea();
    AddWidgets(root, placement.Apply(area), ScreenArea(), out);
    Walk(root, area, placement, ScreenArea(), out);
}

Rect ScreenRectOf(const Node& node) {
    std::vector<const Node*> chain;
    const Canvas* canvas = nullptr;
    for (const Node* at = &node; at; at = at->Parent()) {
        if ((canvas = at->GetComponent<Canvas>()))
            break;
        chain.push_back(at);
    }
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    Rect rect = canvas ? canvas->CanvasArea() : ScreenArea();
    Placement placement{{0, 0}, {scale, scale}};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        PlaceChild(**it, rect, placement);
    return placement.Apply(rect);
}

Node* RaycastTopmost(Vec2 point) {
    std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
    std::vector<UiElement> elements;
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        elements.clear();
        CollectWidgets(**canvas, elements);
        for (auto it = elements.rbegin(); it != elements.rend(); ++it)
            if (it->widget->IsRaycastTarget() && it->screenRect.Contains(point) &&
                it->clipRect.Contains(point) && PassesFilters(it->node, (*canvas)->GetNode(), point))
                return it->node;
    }
    return nullptr;
}

} // namespace engine
