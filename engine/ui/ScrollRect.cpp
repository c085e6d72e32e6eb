/*
 * Moves a content node behind a viewport by dragging, by code and by inertia. Drag events go
 * through ScrollBy, which shifts the content, clamps it and raises onValueChanged. OnDrag also
 * adds up the distance of the current frame, which Update turns into a smoothed velocity. After
 * the release, Update uses that velocity to glide until it fades or an edge stops it.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefab/JsonMath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTraversal.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

RectTransform* RectOf(Node* node) {
    return node ? node->GetComponent<RectTransform>() : nullptr;
}

float Ratio(float part, float whole) {
    return whole > 0 ? part / whole : 0;
}

} // namespace

// Looked up by path on each call, so callers have to handle a missing node.
Node* ScrollRect::Content() const {
    return Find(m_ContentPath);
}

// 0 is the left or bottom end and 1 the right or top. A 300 high content at y -200 in a 100 high
// view at 0 gives 200 / 200 = 1, the top. Content that fits reports left and top.
Vec2 ScrollRect::NormalizedPosition() const {
    RectTransform* content = RectOf(Content());
    RectTransform* viewport = GetComponent<RectTransform>();
    if (!content || !viewport)
        return {0, 1};
    Rect c = content->CanvasRect();
    Rect v = viewport->CanvasRect();
    float x = c.width > v.width ? Ratio(v.x - c.x, c.width - v.width) : 0;
    float y = c.height > v.height ? Ratio(v.y - c.y, c.height - v.height) : 1;
    return {x, y};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    RectTransform* content = RectOf(Content());
    RectTransform* viewport = GetComponent<RectTransform>();
    if (!content || !viewport)
        return;
    Rect c = content->CanvasRect();
    Rect v = viewport->CanvasRect();
    // Solves NormalizedPosition for the content's corner; Clamp then holds positions outside 0..1
    // to the edges.
    Vec2 shift{v.x - position.x * (c.width - v.width) - c.x, v.y - position.y * (c.height - v.height) - c.y};
    content->SetAnchoredPosition(content->AnchoredPosition() + shift);
    Clamp();
    onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::Clamp() {
    RectTransform* content = RectOf(Content());
    RectTransform* viewport = GetComponent<RectTransform>();
    if (!content || !viewport)
        return;
    Rect c = content->CanvasRect();
    Rect v = viewport->CanvasRect();
    Vec2 shift;
    // Content narrower than the view is held to the left edge and, below, shorter content to the
    // top. Larger content may not leave a gap: with a view from 0 to 100, a content top at 50 is
    // moved up by 50.
    if (c.width <= v.width || c.x > v.x)
        shift.x = v.x - c.x;
    else if (c.x + c.width < v.x + v.width)
        shift.x = v.x + v.width - (c.x + c.width);
    float cTop = c.y + c.height;
    float vTop = v.y + v.height;
    if (c.height <= v.height || cTop < vTop)
        shift.y = vTop - cTop;
    else if (c.y > v.y)
        shift.y = v.y - c.y;
    content->SetAnchoredPosition(content->AnchoredPosition() + shift);
}

void ScrollRect::ScrollBy(Vec2 canvasDelta) {
    RectTransform* content = RectOf(Content());
    if (!content)
        return;
    Vec2 delta{m_Horizontal ? canvasDelta.x : 0, m_Vertical ? canvasDelta.y : 0};
    content->SetAnchoredPosition(content->AnchoredPosition() + delta);
    Clamp();
    onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    m_Dragging = true;
    m_Velocity = {};
    m_FrameDrag = {};
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    RectTransform* viewport = GetComponent<RectTransform>();
    if (!viewport)
        return;
    // Events are in screen pixels and the content moves in canvas units: a 300 unit view drawn 600
    // pixels wide gives 2, so a 10 pixel drag scrolls 5 units.
    float pixelsPerUnit = Ratio(ScreenRectOf(*GetNode()).width, viewport->CanvasRect().width);
    if (pixelsPerUnit <= 0)
        return;
    Vec2 delta = event.delta / pixelsPerUnit;
    ScrollBy(delta);
    // Several drag events can arrive in one frame; the first one of a new frame restarts the sum.
    if (m_DragFrame != Time::FrameCount()) {
        m_DragFrame = Time::FrameCount();
        m_FrameDrag = {};
    }
    m_FrameDrag += Vec2{m_Horizontal ? delta.x : 0, m_Vertical ? delta.y : 0};
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    m_Dragging = false;
}

// Reads the raw input instead of a handler, so a press on a child inside the area stops the glide
// too.
bool ScrollRect::PressedThisFrame() const {
    if (Input::PointerEvents().empty())
        return false;
    Rect area = ScreenRectOf(*GetNode());
    for (const PointerEvent& event : Input::PointerEvents())
        if (event.action == PointerAction::Down && area.Contains(event.position))
            return true;
    return false;
}

void ScrollRect::Update() {
    float dt = Time::UnscaledDeltaTime();
    if (PressedThisFrame())
        m_Velocity = {};
    // FollowDrag divides by dt.
    if (dt <= 0)
        return;
    // The frame check still counts the last movement when the drag ended in the same frame.
    if (m_DragFrame == Time::FrameCount() || m_Dragging)
        FollowDrag(dt);
    else if (m_Inertia && m_Velocity != Vec2{})
        Glide(dt);
}

void ScrollRect::FollowDrag(float dt) {
    // A finger held still gives zero here, so the velocity fades and a release after a pause
    // hardly glides.
    Vec2 frameVelocity = m_DragFrame == Time::FrameCount() ? m_FrameDrag / dt : Vec2{};
    // Moves a share of dt * 10 towards the frame's velocity: at 0.02 s that is 20%, so a 10 unit
    // drag from rest (500 per second) gives 100.
    m_Velocity += (frameVelocity - m_Velocity) * std::min(1.0f, dt * 10);
}

void ScrollRect::Glide(float dt) {
    RectTransform* content = RectOf(Content());
    if (!content)
        return;
    Vec2 step = m_Velocity * dt;
    Vec2 before = content->AnchoredPosition();
    ScrollBy(step);
    Vec2 moved = content->AnchoredPosition() - before;
    // The rate is the share of velocity left after one second, whatever the frame rate: 0.25 over
    // 0.5 s halves it.
    float decay = std::pow(m_DecelerationRate, dt);
    auto next = [decay](float velocity, float wanted, float got) {
        // Moving less than asked means the clamp hit an edge, so that axis stops while the other
        // may go on. Speeds under 1 unit per second drop to zero, which ends the glide.
        bool blocked = std::abs(wanted - got) > 1e-3f;
        return blocked || std::abs(velocity * decay) < 1 ? 0.0f : velocity * decay;
    };
    m_Velocity = {next(m_Velocity.x, m_Horizontal ? step.x : 0, moved.x),
                  next(m_Velocity.y, m_Vertical ? step.y : 0, moved.y)};
}

void ScrollRect::LoadSettings(const nlohmann::json& settings) {
    ReadSetting(settings, "content", m_ContentPath);
    ReadSetting(settings, "horizontal", m_Horizontal);
    ReadSetting(settings, "vertical", m_Vertical);
    ReadSetting(settings, "inertia", m_Inertia);
    ReadSetting(settings, "decelerationRate", m_DecelerationRate);
}

void ScrollRect::SaveSettings(nlohmann::json& settings) const {
    settings["content"] = m_ContentPath;
    settings["horizontal"] = m_Horizontal;
    settings["vertical"] = m_Vertical;
    settings["inertia"] = m_Inertia;
    settings["decelerationRate"] = m_DecelerationRate;
}

} // namespace engine
