#include "engine/ui/ScrollRect.h"

#include "engine/prefab/JsonMath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

namespace {

RectTransform* RectOf(Node* node) {
    return node ? node->GetComponent<RectTransform>() : nullptr;
}

float Ratio(float part, float whole) {
    return whole > 0 ? part / whole : 0;
}

} // namespace

Node* ScrollRect::Content() const {
    return Find(m_ContentPath);
}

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

void ScrollRect::OnDrag(const PointerEventData& event) {
    RectTransform* viewport = GetComponent<RectTransform>();
    if (!viewport)
        return;
    float pixelsPerUnit = Ratio(ScreenRectOf(*GetNode()).width, viewport->CanvasRect().width);
    if (pixelsPerUnit > 0)
        ScrollBy(event.delta / pixelsPerUnit);
}

void ScrollRect::LoadSettings(const nlohmann::json& settings) {
    ReadSetting(settings, "content", m_ContentPath);
    ReadSetting(settings, "horizontal", m_Horizontal);
    ReadSetting(settings, "vertical", m_Vertical);
}

void ScrollRect::SaveSettings(nlohmann::json& settings) const {
    settings["content"] = m_ContentPath;
    settings["horizontal"] = m_Horizontal;
    settings["vertical"] = m_Vertical;
}

} // namespace engine
