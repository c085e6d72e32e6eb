#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

enum class WidgetKind { Image, Text, Toggle, Slider, InputField, Joystick, Polygon };

// A UI component that shows something: backends draw it, pointer hit tests find it.
// A widget that is not a raycast target is never hit (clicks go to what lies beneath).
class UiWidget : public Component {
public:
    virtual WidgetKind Kind() const = 0;

    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    bool IsRaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool target) { m_RaycastTarget = target; }

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

private:
    Color m_Color = Color::White();
    bool m_RaycastTarget = true;
};

} // namespace engine
