#pragma once

#include "engine/core/Component.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class InputField;
}

// The register screen: account, password and the password again.
class RegisterUI : public engine::Component {
public:
    void ClickRegister();
    void ClickBack();
    void Hide();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRegisterOK();

    // Account, password, password again.
    std::array<engine::InputField*, 3> m_Inputs{};
};
