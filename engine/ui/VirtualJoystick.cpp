/*
 * Turns pointer or keyboard input into one direction and raises the press, move and release
 * signals. The pointer has priority: a press clears the key flag, and Update ignores the keys
 * while the pointer is held. Both ways of steering end in Release, which resets the state before
 * it signals, so listeners already see a zero direction.
 */
#include "engine/ui/VirtualJoystick.h"

#include "engine/input/Input.h"
#include "engine/prefab/JsonMath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

void VirtualJoystick::PointAt(Vec2 screenPosition) {
    Rect screen = ScreenRectOf(*GetNode());
    auto* rect = GetComponent<RectTransform>();
    float canvasWidth = rect ? rect->CanvasRect().width : screen.width;
    // Converts the radius to pixels: a rectangle 200 units wide that covers 400 pixels gives 2, so
    // a radius of 100 reaches the rim 200 pixels from the centre.
    float pixelsPerUnit = canvasWidth > 0 ? screen.width / canvasWidth : 1;
    Vec2 offset = (screenPosition - screen.Center()) / (m_Radius * pixelsPerUnit);
    m_Direction = offset.Length() > 1 ? offset.Normalized() : offset;
    onMove.Invoke(m_Direction);
}

void VirtualJoystick::OnPointerDown(const PointerEventData& event) {
    m_PointerHeld = true;
    m_KeysHeld = false;
    onPress.Invoke();
    PointAt(event.position);
}

void VirtualJoystick::OnDrag(const PointerEventData& event) {
    // A drag may still arrive after OnDisable has released the stick, and must not move it again.
    if (m_PointerHeld)
        PointAt(event.position);
}

void VirtualJoystick::OnPointerUp(const PointerEventData&) {
    if (m_PointerHeld)
        Release();
}

void VirtualJoystick::Release() {
    m_PointerHeld = false;
    m_KeysHeld = false;
    m_Direction = {};
    onRelease.Invoke();
}

void VirtualJoystick::Update() {
    if (m_PointerHeld)
        return;
    auto either = [](Key a, Key b) { return static_cast<float>(Input::GetKey(a) || Input::GetKey(b)); };
    // Opposite keys cancel out, so A and D together count as no horizontal input.
    Vec2 keys{either(Key::D, Key::Right) - either(Key::A, Key::Left),
              either(Key::W, Key::Up) - either(Key::S, Key::Down)};
    bool held = keys.x != 0 || keys.y != 0;
    if (held) {
        if (!m_KeysHeld)
            onPress.Invoke();
        m_KeysHeld = true;
        Vec2 direction = keys.Normalized();
        // Held keys are polled on each update, so onMove is raised only when the direction
        // changes.
        if (!(direction == m_Direction)) {
            m_Direction = direction;
            onMove.Invoke(m_Direction);
        }
    } else if (m_KeysHeld) {
        Release();
    }
}

void VirtualJoystick::OnDisable() {
    if (IsPressed())
        Release();
}

void VirtualJoystick::LoadSettings(const nlohmann::json& settings) {
    UiWidget::LoadSettings(settings);
    ReadSetting(settings, "radius", m_Radius);
}

void VirtualJoystick::SaveSettings(nlohmann::json& settings) const {
    UiWidget::SaveSettings(settings);
    settings["radius"] = m_Radius;
}

} // namespace engine
