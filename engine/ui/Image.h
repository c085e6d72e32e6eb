#pragma once

#include "engine/ui/UiWidget.h"

#include <string>

namespace engine {

// A picture: a sprite by name, or a render texture by name (a camera's target), tinted by the
// colour. The fill amount (0..1) shows that share of it from the left, for bars.
class Image : public UiWidget {
public:
    WidgetKind Kind() const override { return WidgetKind::Image; }

    const std::string& Sprite() const { return m_Sprite; }
    void SetSprite(std::string sprite) { m_Sprite = std::move(sprite); }
    const std::string& Texture() const { return m_Texture; }
    void SetTexture(std::string texture) { m_Texture = std::move(texture); }
    float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

private:
    std::string m_Sprite;
    std::string m_Texture;
    float m_FillAmount = 1;
};

} // namespace engine
