#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}

// The notice of a connection that failed or was lost, with a way on: "BtnReconnect" runs the
// reconnect action, "BtnQuit" the quit action; either hides the notice first. Prefab
// "UI_ConnectLost" with "TextContent", "BtnReconnect" and "BtnQuit".
class UI_ConnectLost : public engine::Component {
public:
    void Init(const std::string& text, std::function<void()> reconnect, std::function<void()> quit);
    void ClickReconnect();
    void ClickQuit();

    const std::string& Text() const;

protected:
    void Awake() override;

private:
    // Hides the notice and runs the action, which may show the notice again.
    void HideAndRun(std::function<void()> action);

    engine::Text* m_TextContent = nullptr;
    std::function<void()> m_Reconnect;
    std::function<void()> m_Quit;
};
