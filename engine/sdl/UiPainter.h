#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/sdl/AstralGlyphs.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

#include <imgui/imgui.h>
#include <vector>

namespace engine {

// Draws UI shapes into an ImGui draw list. Rectangles are window pixels, (x, y) the top left corner.
class UiPainter {
public:
    UiPainter(ImDrawList& drawList, ImFont& font, const AstralGlyphs& astral)
        : m_DrawList(drawList), m_Font(font), m_Astral(astral) {}

    void PushClip(const Rect& clip);
    void PopClip();
    void FillRect(const Rect& rect, Color color, float rounding = 0.0f);
    void FillCircle(Vec2 centre, float radius, Color color);
    void Outline(const Rect& rect, Color color, float thickness);
    // A shape every point of which the centre sees (a radar chart's), filled as a fan of triangles.
    void FillFan(Vec2 centre, const std::vector<Vec2>& points, Color color);
    // The closed outline through the points.
    void OutlinePolygon(const std::vector<Vec2>& points, Color color, float thickness);
    // A GL texture over the rectangle, its bottom row (GL's first) at the bottom; the fill
    // amount shows that share of it from the left.
    void Texture(const Rect& rect, unsigned texture, Color tint, float fillAmount = 1.0f);
    // Turns everything drawn since the vertex count was first (VertexCount) about the centre,
    // counter-clockwise on screen.
    int VertexCount() const { return m_DrawList.VtxBuffer.Size; }
    void Turn(int first, Vec2 centre, float degrees);
    // Lines laid out at the pixel size, aligned inside the rectangle.
    void Lines(const Rect& rect, const std::vector<TextLine>& lines, float pixelSize, TextAnchor alignment);

private:
    ImDrawList& m_DrawList;
    ImFont& m_Font;
    const AstralGlyphs& m_Astral;
};

ImU32 ToImColor(Color color);

} // namespace engine
