/*
 * Limits the fill share and stores the picture's own settings after the base widget's.
 */
#include "engine/ui/Image.h"

#include "engine/prefab/JsonMath.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float amount) {
    m_FillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::LoadSettings(const nlohmann::json& settings) {
    UiWidget::LoadSettings(settings);
    ReadSetting(settings, "sprite", m_Sprite);
    ReadSetting(settings, "texture", m_Texture);
    ReadSetting(settings, "fillAmount", m_FillAmount);
    // ReadSetting wrote the field directly, so it goes through the setter to be limited: a stored
    // 1.5 becomes 1.
    SetFillAmount(m_FillAmount);
}

void Image::SaveSettings(nlohmann::json& settings) const {
    UiWidget::SaveSettings(settings);
    settings["sprite"] = m_Sprite;
    settings["texture"] = m_Texture;
    settings["fillAmount"] = m_FillAmount;
}

} // namespace engine
