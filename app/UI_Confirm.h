#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}

// The confirmation dialog. Prefab: "UI_Confirm" with "TextContent", "BtnSure" and "BtnCancel".
class UI_Confirm : public engine::Component {
public:
    void Init(const std::string& text, std::function<void()> action);
    // Runs the action if there is one and hides the dialog.
    void ClickSure();
    // Plays the close sound and hides the dialog.
    void ClickCancel();

    const std::string& Text() const;

protected:
    void Awake() override;

private:
    void Hide();

    engine::Text* m_TextContent = nullptr;
    std::function<void()> m_Action;
};
