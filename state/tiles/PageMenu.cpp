/*
 * Runs a row of tabs over a set of pages. Awake gathers the buttons and the panels named in the
 * settings, so LoadSettings has to come before it. From then on curPageIndex links the two lists:
 * a click goes through ChooseButton to SwitchPage, which stores the index, redraws and tells the
 * owner.
 */
#include "state/tiles/PageMenu.h"

#include "app/AudioModule.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Node.h"
#include "engine/prefab/JsonMath.h"
#include "engine/ui/Button.h"

void PageMenu::LoadSettings(const nlohmann::json& settings) {
    engine::ReadSetting(settings, "panels", m_PanelNames);
}

void PageMenu::SaveSettings(nlohmann::json& settings) const {
    settings["panels"] = m_PanelNames;
}

void PageMenu::Awake() {
    for (const auto& child : GetNode()->Children()) {
        auto* button = child->GetComponent<engine::Button>();
        if (!button)
            continue;
        // Counts buttons, not children: a button, a label and a button get 0 and 1. The child is
        // renamed to its index.
        const int index = static_cast<int>(listButtonMenu.size());
        child->SetName(std::to_string(index));
        button->onClick.AddListener([this, index] { ChooseButton(index); });
        listButtonMenu.push_back(child.get());
    }
    for (const std::string& name : m_PanelNames)
        listPanel.push_back(engine::FindNode(GetNode()->Parent(), name));
    // Shows the starting page without calling actionChoose.
    UpdateUI();
}

void PageMenu::ChooseButton(int index) {
    if (AudioModule* audio = AudioModule::Instance())
        audio->PlaySound(SoundType::Button_Click);
    SwitchPage(index);
}

// Unlike ChooseButton this plays no sound. The callback comes last, so it already sees the new
// curPageIndex and the page switched.
void PageMenu::SwitchPage(int index_page) {
    curPageIndex = index_page;
    UpdateUI();
    if (actionChoose)
        actionChoose();
}

// An index that matches no tab leaves all buttons in their "Image2" state and all panels hidden.
void PageMenu::UpdateUI() {
    for (size_t i = 0; i < listButtonMenu.size(); ++i) {
        const bool current = static_cast<int>(i) == curPageIndex;
        if (engine::Node* on = listButtonMenu[i]->FindChild("Image1"))
            on->SetActive(current);
        if (engine::Node* off = listButtonMenu[i]->FindChild("Image2"))
            off->SetActive(!current);
    }
    for (size_t i = 0; i < listPanel.size(); ++i)
        if (listPanel[i])
            listPanel[i]->SetActive(static_cast<int>(i) == curPageIndex);
}
