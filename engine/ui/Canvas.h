#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

#include <vector>

namespace engine {

// The root of a screen-space UI. Its area, in canvas units, covers the screen; with a reference
// resolution it scales so that the reference fits, blending between matching the width (0) and
// the height (1) in log space. Screen pixels = canvas units * ScaleFactor().
class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    Vec2 ReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(Vec2 resolution) { m_ReferenceResolution = resolution; }
    float MatchWidthOrHeight() const { return m_Match; }
    void SetMatchWidthOrHeight(float match) { m_Match = match; }
    ScaleMode GetScaleMode() const { return m_ScaleMode; }
    void SetScaleMode(ScaleMode mode) { m_ScaleMode = mode; }
    int SortOrder() const { return m_SortOrder; }
    void SetSortOrder(int order) { m_SortOrder = order; }

    float ScaleFactor() const;
    // (0, 0) to the screen size divided by the scale factor.
    Rect CanvasArea() const;
    // A screen point (pixels from the lower left) in canvas units, and back.
    Vec2 ScreenToCanvas(Vec2 screen) const { return screen / ScaleFactor(); }
    Vec2 CanvasToScreen(Vec2 point) const { return point * ScaleFactor(); }

    // Enabled outermost canvases, lowest sort order first (drawn first); ties keep the order they
    // came in.
    static std::vector<Canvas*> ActiveCanvases();

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 m_ReferenceResolution{1280, 720};
    float m_Match = 0.5f;
    ScaleMode m_ScaleMode = ScaleMode::ScaleWithScreenSize;
    int m_SortOrder = 0;
};

} // namespace engine
