/*
 * Collects an account name and a password typed twice, checks them and sends the registration
 * through ClientLoginModule. Awake wires a length limit and the submit action to each field it
 * finds; OnEnable empties the fields and listens for Register_OK, which hides the screen.
 */
#include "net/ui/RegisterUI.h"

#include "app/AudioModule.h"
#include "app/EventCenter.h"
#include "app/PoolManager.h"
#include "app/TipsModule.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/InputField.h"
#include "net/session/ClientLoginModule.h"
#include "state/Common.h"
#include "state/InputRules.h"
#include "state/NameRules.h"

namespace {

// The order is fixed: ClickRegister reads the fields by these positions.
constexpr std::array<const char*, 3> InputPaths = {"InputAccount", "InputPassword", "InputPasswordAgain"};

} // namespace

void RegisterUI::Awake() {
    for (size_t i = 0; i < InputPaths.size(); ++i) {
        engine::InputField* input = engine::FindComponent<engine::InputField>(*this, InputPaths[i]);
        m_Inputs[i] = input;
        if (!input)
            continue;
        // Cuts the text back after each change. The result is written without notice, or the
        // listener would set itself off again.
        input->onValueChanged.AddListener([input](const std::string& text) {
            std::string limited = Common::CheckInput(text, NameRules::kMaxAccountLength);
            if (limited != text)
                input->SetTextWithoutNotify(limited);
        });
        input->onSubmit.AddListener([this](const std::string&) { ClickRegister(); });
    }
    engine::BindClick(*this, "BtnRegister", [this] { ClickRegister(); });
    engine::BindClick(*this, "BtnBack", [this] { ClickBack(); });
}

void RegisterUI::OnEnable() {
    EventCenter::AddListener(EventListenerType::Register_OK, this, &RegisterUI::OnRegisterOK);
    // A pooled screen would otherwise come back with the passwords last typed.
    for (engine::InputField* input : m_Inputs)
        input->SetTextWithoutNotify("");
}

void RegisterUI::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::Register_OK, this, &RegisterUI::OnRegisterOK);
}

void RegisterUI::ClickRegister() {
    AudioModule::Instance()->PlaySound(SoundType::Button_Click);
    const std::string& account = m_Inputs[0]->GetText();
    const std::string& password = m_Inputs[1]->GetText();
    const std::string& again = m_Inputs[2]->GetText();
    TipsModule& tips = *TipsModule::Instance();
    // Runs from missing to malformed to unequal, and only the first failure gives a tip; two valid
    // but different passwords get as far as the mismatch.
    if (account.empty())
        tips.AddTips("请输入账号");
    else if (password.empty() || again.empty())
        tips.AddTips("请输入密码");
    else if (!InputRules::IsValidAccountName(account) || !InputRules::IsValidPassword(password) ||
             !InputRules::IsValidPassword(again))
        tips.AddTips("账号、密码只能使用英文或数字");
    else if (again != password)
        tips.AddTips("密码不一致");
    else
        ClientLoginModule::Instance().Register_C2S(account, password);
}

void RegisterUI::ClickBack() {
    AudioModule::Instance()->PlaySound(SoundType::Button_Close);
    Hide();
}

// The screen closes on success alone, so after a refusal the entries can be corrected.
void RegisterUI::OnRegisterOK() {
    Hide();
}

void RegisterUI::Hide() {
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}
