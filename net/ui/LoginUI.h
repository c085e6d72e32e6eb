#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class InputField;
class Node;
} // namespace engine

// The login screen with the two remember switches.
class LoginUI : public engine::Component {
public:
    bool isSetUserAccount = false;
    bool isSetUserPassword = false;

    void ClickLogin();
    void ClickRegister();
    void ToggleRememberAccount();
    void ToggleRememberPassword();
    void Hide();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLoginOK(int userState);
    void ShowMarks();

    engine::InputField* m_InputAccount = nullptr;
    engine::InputField* m_InputPassword = nullptr;
    engine::Node* m_MarkAccount = nullptr;
    engine::Node* m_MarkPassword = nullptr;
};
