#pragma once

#include "engine/core/NodeRef.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Signal.h"
#include "engine/ui/UiWidget.h"

namespace engine {

class ToggleGroup;

// An on/off switch; a click flips it. In a group, turning one on turns the others off.
class Toggle : public UiWidget, public PointerClickHandler {
public:
    Signal<bool> onValueChanged;

    WidgetKind Kind() const override { return WidgetKind::Toggle; }

    bool IsOn() const { return m_IsOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { m_IsOn = on; }
    bool IsInteractable() const { return m_Interactable; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }
    // Joins the nearest toggle group above this node (or leaves any with false).
    void SetInGroup(bool inGroup);
    ToggleGroup* Group() const;

    void OnPointerClick(const PointerEventData& event) override;

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

private:
    bool m_IsOn = false;
    bool m_Interactable = true;
    bool m_InGroup = false;
};

// Keeps at most one of its toggles on (exactly one unless switching all off is allowed).
class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_AllowSwitchOff = allow; }
    // The toggle that is on, if any.
    Toggle* ActiveToggle() const;

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

private:
    friend class Toggle;
    void TurnOthersOff(const Toggle* on);
    std::vector<Toggle*> Members() const;

    bool m_AllowSwitchOff = false;
};

} // namespace engine
