#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Node;
} // namespace engine

// A row of tab buttons (the node's children with a button), each showing one page: the pages
// are the parent's children named in the settings, in tab order.
class PageMenu : public engine::Component {
public:
    std::function<void()> actionChoose;
    int curPageIndex = 0;

    void ChooseButton(int index);
    void SwitchPage(int index_page);
    void UpdateUI();

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

protected:
    void Awake() override;

private:
    std::vector<std::string> m_PanelNames;
    std::vector<engine::Node*> listButtonMenu;
    std::vector<engine::Node*> listPanel;
};
