#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Signal.h"

namespace engine {

// Clickable: needs a raycast-target widget (usually an Image) on its node or below. While not
// interactable it still takes the click, so nothing beneath gets it, and ignores it.
class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
public:
    Signal<> onClick;

    bool IsInteractable() const { return m_Interactable; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }
    bool IsPressed() const { return m_Pressed; }
    // Under the mouse: the button's node or one of its children is the hovered one.
    bool IsHovered() const;
    // The tint a backend multiplies the button's graphics by: normal, hovered, pressed or disabled.
    Color StateTint() const;

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

protected:
    void OnDisable() override { m_Pressed = false; }

private:
    bool m_Interactable = true;
    bool m_Pressed = false;
};

} // namespace engine
