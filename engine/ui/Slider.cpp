/*
 * Keeps a number inside a range and lets the pointer set it. A press or drag turns the screen
 * position into a share of the widget's width, which SetNormalizedValue maps onto the range and
 * SetValue stores, raising the event. Changing the range or the whole-number mode, and loading,
 * fit the stored value again without raising it.
 */
#include "engine/ui/Slider.h"

#include "engine/prefab/JsonMath.h"
#include "engine/ui/UiTraversal.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Clamp(float value) const {
    // Ordering the limits lets a range run backwards; std::clamp requires its low bound not to
    // exceed its high one.
    float clamped = std::clamp(value, std::min(m_Min, m_Max), std::max(m_Min, m_Max));
    return m_WholeNumbers ? std::round(clamped) : clamped;
}

void Slider::SetRange(float min, float max) {
    m_Min = min;
    m_Max = max;
    m_Value = Clamp(m_Value);
}

void Slider::SetWholeNumbers(bool whole) {
    m_WholeNumbers = whole;
    m_Value = Clamp(m_Value);
}

void Slider::SetValue(float value) {
    float clamped = Clamp(value);
    // Compared after clamping, so dragging on past an end raises no further events.
    if (clamped == m_Value)
        return;
    m_Value = clamped;
    onValueChanged.Invoke(m_Value);
}

float Slider::NormalizedValue() const {
    // An empty range reads as 0 instead of dividing by zero.
    return m_Max == m_Min ? 0 : (m_Value - m_Min) / (m_Max - m_Min);
}

void Slider::SetNormalizedValue(float normalized) {
    // With limits 10 and 20, 0.25 gives 12.5.
    SetValue(m_Min + (m_Max - m_Min) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetFromPointer(Vec2 screenPosition) {
    if (!m_Interactable)
        return;
    Rect rect = ScreenRectOf(*GetNode());
    if (rect.width > 0)
        SetNormalizedValue((screenPosition.x - rect.x) / rect.width);
}

void Slider::OnPointerDown(const PointerEventData& event) {
    SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    SetFromPointer(event.position);
}

void Slider::LoadSettings(const nlohmann::json& settings) {
    UiWidget::LoadSettings(settings);
    ReadSetting(settings, "minValue", m_Min);
    ReadSetting(settings, "maxValue", m_Max);
    ReadSetting(settings, "wholeNumbers", m_WholeNumbers);
    ReadSetting(settings, "interactable", m_Interactable);
    ReadSetting(settings, "value", m_Value);
    // Clamped last, once the limits and the whole-number flag it depends on are read.
    m_Value = Clamp(m_Value);
}

void Slider::SaveSettings(nlohmann::json& settings) const {
    UiWidget::SaveSettings(settings);
    settings["minValue"] = m_Min;
    settings["maxValue"] = m_Max;
    settings["wholeNumbers"] = m_WholeNumbers;
    settings["interactable"] = m_Interactable;
    settings["value"] = m_Value;
}

} // namespace engine
