/*
 * Derives the scale between canvas units and pixels from the screen size, and tracks enabled
 * canvases in one shared list. OnEnable and OnDisable maintain that list; ActiveCanvases filters
 * and sorts a copy of it.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Screen.h"
#include "engine/prefab/JsonMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Holds plain pointers without owning them, so a canvas has to leave through OnDisable before it
// is destroyed.
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

} // namespace

float Canvas::ScaleFactor() const {
    // A reference side of 0 or less cannot be divided by, so it also means scale 1.
    if (m_ScaleMode == ScaleMode::ConstantPixelSize || m_ReferenceResolution.x <= 0 ||
        m_ReferenceResolution.y <= 0)
        return 1.0f;
    // A 2560 by 720 screen with a 1280 by 720 reference gives logs 1 and 0; a match of 0.5 blends
    // them to 0.5, a scale of about 1.41.
    float logWidth = std::log2(static_cast<float>(Screen::Width()) / m_ReferenceResolution.x);
    float logHeight = std::log2(static_cast<float>(Screen::Height()) / m_ReferenceResolution.y);
    float match = std::clamp(m_Match, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Rect Canvas::CanvasArea() const {
    float scale = ScaleFactor();
    return {0, 0, static_cast<float>(Screen::Width()) / scale, static_cast<float>(Screen::Height()) / scale};
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    // A canvas inside another is drawn and hit as part of the outer one.
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : Enabled()) {
        // The search starts at the parent so that a canvas does not find itself.
        const Node* parent = canvas->GetNode()->Parent();
        const Canvas* outer = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
        if (!outer || !outer->IsActiveAndEnabled())
            canvases.push_back(canvas);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->m_SortOrder < b->m_SortOrder; });
    return canvases;
}

void Canvas::OnEnable() {
    Enabled().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Enabled(), this);
}

void Canvas::LoadSettings(const nlohmann::json& settings) {
    ReadSetting(settings, "referenceResolution", m_ReferenceResolution);
    ReadSetting(settings, "matchWidthOrHeight", m_Match);
    ReadSetting(settings, "sortOrder", m_SortOrder);
    bool constant = m_ScaleMode == ScaleMode::ConstantPixelSize;
    ReadSetting(settings, "constantPixelSize", constant);
    m_ScaleMode = constant ? ScaleMode::ConstantPixelSize : ScaleMode::ScaleWithScreenSize;
}

void Canvas::SaveSettings(nlohmann::json& settings) const {
    settings["referenceResolution"] = m_ReferenceResolution;
    settings["matchWidthOrHeight"] = m_Match;
    settings["sortOrder"] = m_SortOrder;
    settings["constantPixelSize"] = m_ScaleMode == ScaleMode::ConstantPixelSize;
}

} // namespace engine
