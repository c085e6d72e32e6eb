/*
 * Declares a ranged value with pointer input and a change signal. Pointer input and
 * SetNormalizedValue end in SetValue, which notifies listeners when the clamped value differs from
 * the stored one. The other setters that touch the value clamp it silently.
 */
#pragma once

#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Signal.h"
#include "engine/ui/UiWidget.h"

namespace engine {

// A value between a minimum and a maximum, set by pressing or dragging along it (left = minimum).
class Slider : public UiWidget, public PointerDownHandler, public DragHandler {
public:
    Signal<float> onValueChanged;

    WidgetKind Kind() const override { return WidgetKind::Slider; }

    float MinValue() const { return m_Min; }
    float MaxValue() const { return m_Max; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool whole);
    float Value() const { return m_Value; }
    void SetValue(float value);
    // Lets code show a value without calling listeners, for instance from inside a listener.
    void SetValueWithoutNotify(float value) { m_Value = Clamp(value); }
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);
    bool IsInteractable() const { return m_Interactable; }
    // Blocks pointer input only; SetValue and SetNormalizedValue still work when this is false.
    void SetInteractable(bool interactable) { m_Interactable = interactable; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

private:
    float Clamp(float value) const;
    void SetFromPointer(Vec2 screenPosition);

    // May be above m_Max; the left end of the widget still stands for m_Min.
    float m_Min = 0;
    float m_Max = 1;
    float m_Value = 0;
    bool m_WholeNumbers = false;
    bool m_Interactable = true;
};

} // namespace engine
