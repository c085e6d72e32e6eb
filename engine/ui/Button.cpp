/*
 * Pointer handlers set the pressed flag, and StateTint turns it, the interactable flag and the
 * hover state into a colour. Hover is not stored but asked of the event system on each call.
 */
#include "engine/ui/Button.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Node.h"
#include "engine/prefab/JsonMath.h"
#include "engine/ui/EventSystem.h"

namespace engine {

bool Button::IsHovered() const {
    // Without a frame loop nothing counts as hovered.
    FrameLoop* loop = FrameLoop::CurrentOrNull();
    Node* hovered = loop ? loop->System<EventSystem>().Hovered() : nullptr;
    return hovered && GetNode() && (hovered == GetNode() || hovered->IsDescendantOf(GetNode()));
}

Color Button::StateTint() const {
    // The order sets the precedence: disabled, then pressed, then hovered.
    if (!m_Interactable)
        return {0.78f, 0.78f, 0.78f, 0.5f};
    if (m_Pressed)
        return {0.62f, 0.62f, 0.62f, 1};
    if (IsHovered())
        return {0.86f, 0.86f, 0.86f, 1};
    return Color::White();
}

void Button::OnPointerDown(const PointerEventData&) {
    // A press while disabled leaves the button unpressed.
    m_Pressed = m_Interactable;
}

void Button::OnPointerUp(const PointerEventData&) {
    m_Pressed = false;
}

void Button::OnPointerClick(const PointerEventData&) {
    if (m_Interactable)
        onClick.Invoke();
}

void Button::LoadSettings(const nlohmann::json& settings) {
    ReadSetting(settings, "interactable", m_Interactable);
}

void Button::SaveSettings(nlohmann::json& settings) const {
    settings["interactable"] = m_Interactable;
}

} // namespace engine
