/*
 * Resizes a node's rectangle to the preferred size of its Text on the axes switched on, and stores
 * those switches as mode names.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/prefab/JsonMath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cfloat>
#include <string>

namespace engine {

namespace {

constexpr const char* kUnconstrained = "Unconstrained";
constexpr const char* kPreferred = "PreferredSize";

// The current flag supplies the starting name; any name other than PreferredSize turns the fit
// off.
void ReadFit(const nlohmann::json& settings, const char* key, bool& fit) {
    std::string mode = fit ? kPreferred : kUnconstrained;
    ReadSetting(settings, key, mode);
    fit = mode == kPreferred;
}

} // namespace

void ContentSizeFitter::Rebuild() {
    auto* rect = GetComponent<RectTransform>();
    const auto* text = GetComponent<Text>();
    if (!rect || !text || (!m_FitWidth && !m_FitHeight))
        return;
    Vec2 size = rect->Size();
    // FLT_MAX leaves the line length unlimited. With only the width fitted, a 100 by 40 rectangle
    // and a preferred size of 180 by 20 become 180 by 40.
    Vec2 preferred = text->PreferredSize(m_FitWidth ? FLT_MAX : size.x);
    rect->SetSize({m_FitWidth ? preferred.x : size.x, m_FitHeight ? preferred.y : size.y});
}

void ContentSizeFitter::LoadSettings(const nlohmann::json& settings) {
    ReadFit(settings, "horizontalFit", m_FitWidth);
    ReadFit(settings, "verticalFit", m_FitHeight);
}

void ContentSizeFitter::SaveSettings(nlohmann::json& settings) const {
    settings["horizontalFit"] = m_FitWidth ? kPreferred : kUnconstrained;
    settings["verticalFit"] = m_FitHeight ? kPreferred : kUnconstrained;
}

} // namespace engine
