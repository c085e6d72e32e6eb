/*
 * Draws UI shapes, images and text by appending to an ImGui draw list, in window coordinates with
 * y growing downwards. Calls paint in order, later ones over earlier ones, within the clip
 * rectangles pushed at the time. Turn is the exception: it adds nothing but moves vertices already
 * in the list.
 */
#include "engine/sdl/UiPainter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine {

namespace {

// The result is the share of the spare width left of the line: 0 for left, 0.5 for centre, 1 for
// right.
float Horizontal(TextAnchor alignment) {
    switch (alignment) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
        return 0.0f;
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return 0.5f;
    default:
        return 1.0f;
    }
}

// 0 puts the text block at the top of the rectangle, 1 at the bottom.
float Vertical(TextAnchor alignment) {
    switch (alignment) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
        return 0.0f;
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
        return 0.5f;
    default:
        return 1.0f;
    }
}

ImVec2 TopLeft(const Rect& rect) {
    return {rect.x, rect.y};
}

ImVec2 BottomRight(const Rect& rect) {
    return {rect.x + rect.width, rect.y + rect.height};
}

} // namespace

// Channels are clamped, then rounded by adding a half before truncation: 0.5 gives 127.5, then
// 128.
ImU32 ToImColor(Color color) {
    auto channel = [](float value) {
        return static_cast<ImU32>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return IM_COL32(channel(color.r), channel(color.g), channel(color.b), channel(color.a));
}

void UiPainter::PushClip(const Rect& clip) {
    // The last argument intersects the new clip with the current one, so a nested clip can only
    // narrow the area.
    m_DrawList.PushClipRect(TopLeft(clip), BottomRight(clip), true);
}

void UiPainter::PopClip() {
    m_DrawList.PopClipRect();
}

void UiPainter::FillRect(const Rect& rect, Color color, float rounding) {
    m_DrawList.AddRectFilled(TopLeft(rect), BottomRight(rect), ToImColor(color), rounding);
}

void UiPainter::FillCircle(Vec2 centre, float radius, Color color) {
    m_DrawList.AddCircleFilled({centre.x, centre.y}, radius, ToImColor(color));
}

void UiPainter::Outline(const Rect& rect, Color color, float thickness) {
    m_DrawList.AddRect(TopLeft(rect), BottomRight(rect), ToImColor(color), 0.0f, 0, thickness);
}

void UiPainter::FillFan(Vec2 centre, const std::vector<Vec2>& points, Color color) {
    const ImU32 colour = ToImColor(color);
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2& a = points[i];
        // The modulo joins the last point back to the first, closing the fan; an empty list never
        // enters the loop.
        const Vec2& b = points[(i + 1) % points.size()];
        m_DrawList.AddTriangleFilled({centre.x, centre.y}, {a.x, a.y}, {b.x, b.y}, colour);
    }
}

void UiPainter::OutlinePolygon(const std::vector<Vec2>& points, Color color, float thickness) {
    std::vector<ImVec2> path;
    path.reserve(points.size());
    for (const Vec2& p : points)
        path.push_back({p.x, p.y});
    m_DrawList.AddPolyline(path.data(), static_cast<int>(path.size()), ToImColor(color), ImDrawFlags_Closed,
                           thickness);
}

void UiPainter::Texture(const Rect& rect, unsigned texture, Color tint, float fillAmount) {
    float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    auto id = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture));
    // The fill crops the picture instead of squeezing it: at 0.25 a rectangle 200 wide draws 50
    // pixels with u from 0 to 0.25. The v coordinates run from 1 at the top to 0 at the bottom.
    m_DrawList.AddImage(id, TopLeft(rect), {rect.x + rect.width * fill, rect.y + rect.height}, ImVec2(0, 1),
                        ImVec2(fill, 0), ToImColor(tint));
}

// Rotates every vertex from index first to the end of the buffer, so the caller notes the buffer's
// size before drawing what is to be turned. At 90 degrees a point 10 to the right of the centre
// moves to 10 above it.
void UiPainter::Turn(int first, Vec2 centre, float degrees) {
    float radians = degrees * 3.14159265358979f / 180.0f;
    float c = std::cos(radians);
    float s = std::sin(radians);
    // Window y grows downwards, so a counter-clockwise turn on screen takes +x towards -y.
    for (int i = first; i < m_DrawList.VtxBuffer.Size; ++i) {
        ImVec2& p = m_DrawList.VtxBuffer[i].pos;
        float dx = p.x - centre.x;
        float dy = p.y - centre.y;
        p = {centre.x + dx * c + dy * s, centre.y - dx * s + dy * c};
    }
}

void UiPainter::Lines(const Rect& rect, const std::vector<TextLine>& lines, float pixelSize,
                      TextAnchor alignment) {
    // Each line takes pixelSize of height. Two lines of 20 in a rectangle 100 high leave 60 spare,
    // so middle alignment starts them 30 below its top.
    float blockHeight = pixelSize * static_cast<float>(lines.size());
    float top = rect.y + (rect.height - blockHeight) * Vertical(alignment);
    std::string buffer;
    for (const TextLine& line : lines) {
        float x = rect.x + (rect.width - line.width) * Horizontal(alignment);
        for (const TextRun& run : line.runs) {
            // The runs share one buffer, so each run's text is drawn and measured before the next
            // conversion.
            const std::string_view text = m_Astral.AtlasText(run.text, buffer);
            const char* end = text.data() + text.size();
            m_DrawList.AddText(&m_Font, pixelSize, {x, top}, ToImColor(run.color), text.data(), end);
            x += m_Font.CalcTextSizeA(pixelSize, FLT_MAX, 0.0f, text.data(), end).x;
        }
        top += pixelSize;
    }
}

} // namespace engine
