/*
 * Turns a list of shares into the corner points of a radar chart, and moves the chart's look and
 * values to and from JSON.
 */
#include "engine/ui/PolygonChart.h"

#include "engine/prefab/JsonMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

} // namespace

void PolygonChart::SetValues(std::vector<float> values) {
    for (float& value : values)
        value = std::clamp(value, 0.0f, 1.0f);
    m_Values = std::move(values);
}

// Four shares of 1 in a 100 by 60 rectangle give a radius of 30 and angles of 90, 0, -90 and -180
// degrees: top, right, bottom, left. An empty list gives no corners, as the loop that divides by
// the count does not run.
std::vector<Vec2> PolygonChart::Corners(const Rect& rect, const std::vector<float>& shares) {
    const Vec2 centre = rect.Center();
    const float radius = std::min(rect.width, rect.height) / 2;
    const size_t count = shares.size();
    std::vector<Vec2> corners;
    corners.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const float angle = kPi / 2 - 2 * kPi * static_cast<float>(i) / static_cast<float>(count);
        const float length = radius * shares[i];
        // The sine is subtracted because y grows downwards here.
        corners.push_back({centre.x + length * std::cos(angle), centre.y - length * std::sin(angle)});
    }
    return corners;
}

void PolygonChart::LoadSettings(const nlohmann::json& settings) {
    UiWidget::LoadSettings(settings);
    ReadSetting(settings, "outlineColor", m_OutlineColor);
    ReadSetting(settings, "frameColor", m_FrameColor);
    ReadSetting(settings, "outlineWidth", m_OutlineWidth);
    std::vector<float> values;
    ReadSetting(settings, "values", values);
    // Goes through SetValues so that loaded shares are held to 0..1 too.
    SetValues(std::move(values));
}

void PolygonChart::SaveSettings(nlohmann::json& settings) const {
    UiWidget::SaveSettings(settings);
    settings["outlineColor"] = m_OutlineColor;
    settings["frameColor"] = m_FrameColor;
    settings["outlineWidth"] = m_OutlineWidth;
    settings["values"] = m_Values;
}

} // namespace engine
