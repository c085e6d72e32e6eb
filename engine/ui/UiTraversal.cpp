/*
 * Works out where nodes lie on screen, in what order their widgets are drawn and which one a point
 * hits. Walk goes down from a canvas, carrying a rectangle in unturned canvas units, a placement
 * that maps those units to pixels, and a clip in pixels. ScreenRectOf repeats the same placing
 * along a single chain of ancestors. RaycastTopmost reads the collected list backwards, so hit
 * testing agrees with drawing.
 */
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
#include <cmath>

namespace engine {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// screen = offset + p.x * axisX + p.y * axisY for a point p in canvas units.
struct Placement {
    Vec2 offset;
    Vec2 axisX{1, 0};
    Vec2 axisY{0, 1};

    // Apply is for points, Turn for directions and differences, which the offset must not shift.
    Vec2 Apply(Vec2 p) const { return offset + Turn(p); }
    Vec2 Turn(Vec2 p) const { return axisX * p.x + axisY * p.y; }
    UiQuad Apply(const Rect& r) const { return {Apply(r.Min()), axisX * r.width, axisY * r.height}; }
};
Rect ScreenArea() {
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

// Places a child inside its parent's rectangle; nodes without a rect transform take the parent's.
void PlaceChild(const Node& child, Rect& rect, Placement& placement) {
    const auto* transform = child.GetComponent<RectTransform>();
    // Without a rect transform, the node's scale and rotation are ignored as well.
    if (!transform)
        return;
    rect = transform->RectIn(rect);
    Vec3 scale = child.LocalScale();
    float turn = child.LocalEulerAngles().z * kDegreesToRadians;
    if (scale.x == 1 && scale.y == 1 && turn == 0)
        return;
    // The child's own part: p -> pivot + L (p - pivot), L turning after scaling.
    Vec2 localX = Vec2{std::cos(turn), std::sin(turn)} * scale.x;
    Vec2 localY = Vec2{-std::sin(turn), std::cos(turn)} * scale.y;
    Vec2 pivot = rect.Min() + rect.Size().Scaled(transform->Pivot());
    // Turning about the origin moves the pivot, and the offset makes up for it. With pivot (50,
    // 50) and scale 2 the pivot would land on (100, 100), so the offset shifts by (-50, -50) and
    // the pivot stays put.
    Vec2 turnedPivot = localX * pivot.x + localY * pivot.y;
    // Uses the parent's axes, so it has to come before they are replaced.
    placement.offset = placement.offset + placement.Turn(pivot - turnedPivot);
    // The new value is built in full from the old axes before it is assigned; setting axisX first
    // would spoil the turn of localY.
    placement = {placement.offset, placement.Turn(localX), placement.Turn(localY)};
}

bool Clips(const Node& node) {
    const auto* mask = node.GetComponent<RectMask>();
    const auto* scroll = node.GetComponent<ScrollRect>();
    // Disabling the component also ends its clipping.
    return (mask && mask->IsEnabled()) || (scroll && scroll->IsEnabled());
}

void AddWidgets(Node& node, const UiQuad& quad, const Rect& bounds, const Rect& clip,
                std::vector<UiElement>& out) {
    // A node can carry several widgets; later components are drawn over earlier ones.
    for (const auto& component : node.Components()) {
        auto* widget = dynamic_cast<UiWidget*>(component.get());
        if (widget && widget->IsEnabled() && !widget->IsDestroyed())
            out.push_back({&node, widget, quad, bounds, clip});
    }
}

void Walk(Node& node, const Rect& rect, const Placement& placement, const Rect& clip,
          std::vector<UiElement>& out) {
    for (const auto& child : node.Children()) {
        // Skips the whole subtree, not just this node.
        if (!child->IsActiveInHierarchy() || child->IsDestroyed())
            continue;
        // Copies, so each sibling starts from the parent's rectangle and placement.
        Rect childRect = rect;
        Placement childPlacement = placement;
        PlaceChild(*child, childRect, childPlacement);
        UiQuad quad = childPlacement.Apply(childRect);
        Rect bounds = quad.Bounds();
        // Added before its children, so a parent lies behind them and later siblings lie in front.
        // The node's own widgets get the clip from above; its own mask narrows only what is below
        // it.
        AddWidgets(*child, quad, bounds, clip, out);
        // Clips are upright rectangles, so a turned mask clips to its bounding box.
        Walk(*child, childRect, childPlacement, Clips(*child) ? clip.Intersect(bounds) : clip, out);
    }
}

bool PassesFilters(const Node* node, const Node* canvasNode, Vec2 point) {
    // A filter speaks for everything below its node, so one refusal on the way up to and including
    // the canvas node is enough.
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

bool UiQuad::Contains(Vec2 point) const {
    // Solves point = origin + u * axisX + v * axisY; the point is inside when both shares lie in 0
    // to 1. With origin (10, 10), axisX (0, 20) and axisY (-20, 0), the point (0, 20) gives
    // determinant 400 and u = v = 0.5.
    float determinant = axisX.x * axisY.y - axisX.y * axisY.x;
    // A quad scaled flat has no area and contains nothing; this also avoids dividing by zero.
    if (determinant == 0)
        return false;
    Vec2 d = point - origin;
    float u = (d.x * axisY.y - d.y * axisY.x) / determinant;
    float v = (axisX.x * d.y - axisX.y * d.x) / determinant;
    return u >= 0 && u <= 1 && v >= 0 && v <= 1;
}

float UiQuad::Rotation() const {
    return std::atan2(axisX.y, axisX.x) / kDegreesToRadians;
}

Rect UiQuad::Bounds() const {
    // All four corners count, since turning or a negative scale can put any of them lowest. Origin
    // (10, 10) with axes (0, 20) and (-20, 0) spans (-10, 10) to (10, 30).
    Vec2 corners[] = {origin, origin + axisX, origin + axisY, origin + axisX + axisY};
    Vec2 low = corners[0];
    Vec2 high = corners[0];
    for (Vec2 c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    return Rect::FromMinMax(low, high);
}

void CollectWidgets(Canvas& canvas, std::vector<UiElement>& out) {
    Node& root = *canvas.GetNode();
    float scale = canvas.ScaleFactor();
    // The canvas scale turns canvas units into pixels, so everything below is placed in pixels.
    Placement placement{{0, 0}, {scale, 0}, {0, scale}};
    Rect area = canvas.CanvasArea();
    UiQuad quad = placement.Apply(area);
    // Appends to the list without clearing it, which lets several canvases share one list.
    AddWidgets(root, quad, quad.Bounds(), ScreenArea(), out);
    Walk(root, area, placement, ScreenArea(), out);
}

Rect ScreenRectOf(const Node& node) {
    std::vector<const Node*> chain;
    const Canvas* canvas = nullptr;
    for (const Node* at = &node; at; at = at->Parent()) {
        // The canvas node itself stays out of the chain, because its area is the starting
        // rectangle. Asked about a canvas node, the function returns that whole area on screen.
        if ((canvas = at->GetComponent<Canvas>()))
            break;
        chain.push_back(at);
    }
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // Outside any canvas, the screen at scale 1 stands in.
    Rect rect = canvas ? canvas->CanvasArea() : ScreenArea();
    Placement placement{{0, 0}, {scale, 0}, {0, scale}};
    // Gathered from the node upwards but placed from the top down, as each rectangle depends on
    // its parent's.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        PlaceChild(**it, rect, placement);
    return placement.Apply(rect).Bounds();
}

Node* RaycastTopmost(Vec2 point) {
    std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
    std::vector<UiElement> elements;
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        elements.clear();
        CollectWidgets(**canvas, elements);
        // Front to back, so the first match is the topmost. Widgets that are no raycast target, or
        // that a filter refuses, let the point through to what lies behind. The quad is tested
        // rather than its bounds, so the empty corners around a turned widget do not count.
        for (auto it = elements.rbegin(); it != elements.rend(); ++it)
            if (it->widget->IsRaycastTarget() && it->quad.Contains(point) && it->clipRect.Contains(point) &&
                PassesFilters(it->node, (*canvas)->GetNode(), point))
                return it->node;
    }
    return nullptr;
}

} // namespace engine
