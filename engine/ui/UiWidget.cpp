/*
 * Loads and saves the two settings common to widgets under matching keys; a subclass override
 * calls these before handling its own.
 */
#include "engine/ui/UiWidget.h"

#include "engine/prefab/JsonMath.h"

namespace engine {

void UiWidget::LoadSettings(const nlohmann::json& settings) {
    ReadSetting(settings, "color", m_Color);
    ReadSetting(settings, "raycastTarget", m_RaycastTarget);
}

void UiWidget::SaveSettings(nlohmann::json& settings) const {
    settings["color"] = m_Color;
    settings["raycastTarget"] = m_RaycastTarget;
}

} // namespace engine
