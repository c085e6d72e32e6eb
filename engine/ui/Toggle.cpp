/*
 * Flips a switch on click and keeps grouped switches exclusive. A toggle looks its group up afresh
 * at each change, and the group finds its members by asking the toggles below it for their group,
 * so neither side stores a list that could go stale. Loading sets the state directly and raises no
 * event.
 */
#include "engine/ui/Toggle.h"

#include "engine/prefab/JsonMath.h"

namespace engine {

ToggleGroup* Toggle::Group() const {
    if (!m_InGroup || !GetNode()->Parent())
        return nullptr;
    // The search starts at the parent, so a group on the toggle's own node is not the one it
    // joins.
    return GetNode()->Parent()->GetComponentInParent<ToggleGroup>();
}

void Toggle::SetInGroup(bool inGroup) {
    m_InGroup = inGroup;
}

void Toggle::SetIsOn(bool on) {
    ToggleGroup* group = Group();
    // Clicking the toggle that is on changes nothing when its group must keep one on.
    if (!on && group && !group->AllowSwitchOff() && m_IsOn)
        return;
    if (on == m_IsOn)
        return;
    // Set before the others go off, so their listeners already see this toggle on; its own event
    // comes last.
    m_IsOn = on;
    if (on && group)
        group->TurnOthersOff(this);
    onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (m_Interactable && IsActiveAndEnabled())
        SetIsOn(!m_IsOn);
}

void Toggle::LoadSettings(const nlohmann::json& settings) {
    UiWidget::LoadSettings(settings);
    ReadSetting(settings, "isOn", m_IsOn);
    ReadSetting(settings, "interactable", m_Interactable);
    ReadSetting(settings, "inGroup", m_InGroup);
}

void Toggle::SaveSettings(nlohmann::json& settings) const {
    UiWidget::SaveSettings(settings);
    settings["isOn"] = m_IsOn;
    settings["interactable"] = m_Interactable;
    settings["inGroup"] = m_InGroup;
}

std::vector<Toggle*> ToggleGroup::Members() const {
    std::vector<Toggle*> members;
    for (Toggle* toggle : GetNode()->GetComponentsInChildren<Toggle>(true))
        if (toggle->Group() == this)
            members.push_back(toggle);
    return members;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* toggle : Members())
        if (toggle->IsOn())
            return toggle;
    return nullptr;
}

void ToggleGroup::TurnOthersOff(const Toggle* on) {
    for (Toggle* toggle : Members())
        if (toggle != on && toggle->IsOn()) {
            // SetIsOn(false) would be refused in a group that must keep one on, so the state is
            // set directly and the event raised by hand.
            toggle->SetIsOnWithoutNotify(false);
            toggle->onValueChanged.Invoke(false);
        }
}

void ToggleGroup::LoadSettings(const nlohmann::json& settings) {
    ReadSetting(settings, "allowSwitchOff", m_AllowSwitchOff);
}

void ToggleGroup::SaveSettings(nlohmann::json& settings) const {
    settings["allowSwitchOff"] = m_AllowSwitchOff;
}

} // namespace engine
