#pragma once

#include "engine/math/Vec2.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Signal.h"
#include "engine/ui/UiWidget.h"

namespace engine {

// An on-screen stick. Pressing it and dragging gives a direction of length up to 1 (the knob
// reaches the rim at the radius, in canvas units); release returns it to zero. While it is not
// pressed, the W, A, S and D keys or the arrow keys drive it (and raise the same signals).
class VirtualJoystick : public UiWidget,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public DragHandler {
public:
    Signal<> onPress;
    Signal<Vec2> onMove;
    Signal<> onRelease;

    WidgetKind Kind() const override { return WidgetKind::Joystick; }

    Vec2 Direction() const { return m_Direction; }
    bool IsPressed() const { return m_PointerHeld || m_KeysHeld; }
    float Radius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }
    // Where to draw the knob: the direction times the radius, in canvas units from the centre.
    Vec2 KnobOffset() const { return m_Direction * m_Radius; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void PointAt(Vec2 screenPosition);
    void Release();

    float m_Radius = 100;
    Vec2 m_Direction;
    bool m_PointerHeld = false;
    bool m_KeysHeld = false;
};

} // namespace engine
