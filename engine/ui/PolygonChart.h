#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/ui/UiWidget.h"

#include <vector>

namespace engine {

// A radar chart: one value per corner of a regular polygon, each the share (0..1) of the radius at
// which its corner sits, the first corner straight up and the others clockwise. It draws the full
// polygon's outline as the frame, the values' shape filled in the widget's colour and that shape's
// outline.
class PolygonChart : public UiWidget {
public:
    WidgetKind Kind() const override { return WidgetKind::Polygon; }

    const std::vector<float>& Values() const { return m_Values; }
    // Shares outside 0..1 are held to it.
    void SetValues(std::vector<float> values);
    Color OutlineColor() const { return m_OutlineColor; }
    void SetOutlineColor(Color color) { m_OutlineColor = color; }
    Color FrameColor() const { return m_FrameColor; }
    float OutlineWidth() const { return m_OutlineWidth; }

    // The corners in window pixels (y downwards) for the rectangle, at the given shares: the
    // polygon fits the rectangle's shorter side.
    static std::vector<Vec2> Corners(const Rect& rect, const std::vector<float>& shares);

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

private:
    std::vector<float> m_Values;
    Color m_OutlineColor{0.2f, 0.2f, 0.2f, 1};
    Color m_FrameColor{0.6f, 0.6f, 0.6f, 1};
    float m_OutlineWidth = 2;
};

} // namespace engine
