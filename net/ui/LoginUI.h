#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class InputField;
class Node;
} // namespace engine

// The login screen with the two remember switches. On a developer's machine two shortcut buttons
// log in with test accounts from the environment: SEALBOUND_TEST_ACCOUNT1 and
// SEALBOUND_TEST_PASSWORD1, SEALBOUND_TEST_ACCOUNT2 and SEALBOUND_TEST_PASSWORD2. A shortcut
// whose password is unset does nothing and its button stays hidden.
class LoginUI : public engine::Component {
public:
    bool isSetUserAccount = false;
    bool isSetUserPassword = false;

    void ClickLogin();
    void ClickRegister();
    void ToggleRememberAccount();
    void ToggleRememberPassword();
    void BtnTest1();
    void BtnTest2();
    void Hide();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLoginOK(int userState);
    void ShowMarks();
    void ShowTestButtons();
    void LoginAsTestAccount(int slot);

    engine::InputField* m_InputAccount = nullptr;
    engine::InputField* m_InputPassword = nullptr;
    engine::Node* m_MarkAccount = nullptr;
    engine::Node* m_MarkPassword = nullptr;
};
