/*
 * Sends the typed account and password through ClientLoginModule and keeps them for the next
 * showing as far as the two switches allow. Awake finds the widgets and wires the clicks; OnEnable
 * starts listening for Login_OK and reloads switches and fields from the preferences, and
 * OnDisable stops listening. A toggled switch is stored at once, while the account and password
 * wait for the login to succeed, after which the screen returns to its pool.
 */
#include "net/ui/LoginUI.h"

#include "app/AudioModule.h"
#include "app/EventCenter.h"
#include "app/PoolManager.h"
#include "app/PreferenceModule.h"
#include "app/TipsModule.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/InputField.h"
#include "net/session/ClientLoginModule.h"

#include <cstdlib>

namespace {

// Names under which the values are stored; changing one loses what players have saved. KeyPassword
// goes through the protected calls, the other three through the plain ones.
constexpr const char* KeyRememberAccount = "isSetUserAccount";
constexpr const char* KeyRememberPassword = "isSetPassword";
constexpr const char* KeyAccount = "userAccount";
constexpr const char* KeyPassword = "userPassword";

// OnEnable compares with exactly "True", so any other stored text reads as off.
const char* Flag(bool on) {
    return on ? "True" : "False";
}

// The developer's test accounts live in the environment, so no build and no file of ours holds
// their passwords; they are never logged.
std::string TestAccountSetting(const char* what, int slot) {
    // For example, "PASSWORD" and slot 2 give SEALBOUND_TEST_PASSWORD2.
    const std::string name = std::string("SEALBOUND_TEST_") + what + std::to_string(slot);
    const char* value = std::getenv(name.c_str());
    // getenv returns null for an unset variable; turned into an empty string, unset and empty
    // count as the same.
    return value ? value : "";
}

std::string TestAccount(int slot) {
    return TestAccountSetting("ACCOUNT", slot);
}

std::string TestPassword(int slot) {
    return TestAccountSetting("PASSWORD", slot);
}

std::string TestButtonName(int slot) {
    return "BtnTest" + std::to_string(slot);
}

} // namespace

void LoginUI::Awake() {
    m_InputAccount = engine::FindComponent<engine::InputField>(*this, "InputAccount");
    m_InputPassword = engine::FindComponent<engine::InputField>(*this, "InputPassword");
    m_MarkAccount = engine::FindNode(*this, "BtnSetAccount/ImgMark");
    m_MarkPassword = engine::FindNode(*this, "BtnSetPassword/ImgMark");
    // Enter in either field is the login button, as in a desktop form.
    for (engine::InputField* input : {m_InputAccount, m_InputPassword})
        if (input)
            input->onSubmit.AddListener([this](const std::string&) { ClickLogin(); });
    engine::BindClick(*this, "BtnLogin", [this] { ClickLogin(); });
    engine::BindClick(*this, "BtnRegister", [this] { ClickRegister(); });
    engine::BindClick(*this, "BtnSetAccount", [this] { ToggleRememberAccount(); });
    engine::BindClick(*this, "BtnSetPassword", [this] { ToggleRememberPassword(); });
    engine::BindClick(*this, "BtnTest1", [this] { BtnTest1(); });
    engine::BindClick(*this, "BtnTest2", [this] { BtnTest2(); });
}

void LoginUI::OnEnable() {
    // Held only while the screen is enabled, so a login made elsewhere, such as the one after a
    // reconnect, does not rewrite the remembered values.
    EventCenter::AddListener(EventListenerType::Login_OK, this, &LoginUI::OnLoginOK);
    const PreferenceModule& preferences = *PreferenceModule::Instance();
    isSetUserAccount = preferences.GetValue(KeyRememberAccount) == "True";
    isSetUserPassword = preferences.GetValue(KeyRememberPassword) == "True";
    ShowMarks();
    ShowTestButtons();
    m_InputAccount->SetTextWithoutNotify(preferences.GetValue(KeyAccount));
    // When there is no stored password to read, the field starts empty.
    m_InputPassword->SetTextWithoutNotify(preferences.GetProtectedValue(KeyPassword).value_or(""));
}

void LoginUI::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::Login_OK, this, &LoginUI::OnLoginOK);
}

void LoginUI::ToggleRememberAccount() {
    isSetUserAccount = !isSetUserAccount;
    PreferenceModule::Instance()->SetValue(KeyRememberAccount, Flag(isSetUserAccount));
    ShowMarks();
}

void LoginUI::ToggleRememberPassword() {
    isSetUserPassword = !isSetUserPassword;
    PreferenceModule::Instance()->SetValue(KeyRememberPassword, Flag(isSetUserPassword));
    ShowMarks();
}

void LoginUI::ClickRegister() {
    AudioModule::Instance()->PlaySound(SoundType::Button_Click);
    PoolManager::Instance()->GetPoolUI("RegisterUI");
}

// Only missing input is checked here, account before password, so one tip shows at a time. The
// screen stays open until Login_OK, which leaves the input in place for another try.
void LoginUI::ClickLogin() {
    AudioModule::Instance()->PlaySound(SoundType::Button_Click);
    const std::string& account = m_InputAccount->GetText();
    const std::string& password = m_InputPassword->GetText();
    if (account.empty())
        TipsModule::Instance()->AddTips("请输入账号");
    else if (password.empty())
        TipsModule::Instance()->AddTips("请输入密码");
    else
        ClientLoginModule::Instance().Login_C2S(account, password);
}

// The remembered values change only here, on a successful login, whatever the switches did since.
void LoginUI::OnLoginOK(int /*userState*/) {
    PreferenceModule& preferences = *PreferenceModule::Instance();
    // With the switch off, an empty account overwrites the old one; the password entry is deleted
    // instead of being emptied.
    preferences.SetValue(KeyAccount, isSetUserAccount ? m_InputAccount->GetText() : "");
    if (isSetUserPassword)
        preferences.SetProtectedValue(KeyPassword, m_InputPassword->GetText());
    else
        preferences.DeleteProtectedValue(KeyPassword);
    Hide();
}

void LoginUI::BtnTest1() {
    LoginAsTestAccount(1);
}

void LoginUI::BtnTest2() {
    LoginAsTestAccount(2);
}

// Hides at once instead of waiting for Login_OK. Once OnDisable has removed the listener, the
// answer to a test login no longer stores whatever stands in the two fields.
void LoginUI::LoginAsTestAccount(int slot) {
    const std::string password = TestPassword(slot);
    if (password.empty())
        return;
    ClientLoginModule::Instance().Login_C2S(TestAccount(slot), password);
    Hide();
}

void LoginUI::ShowTestButtons() {
    // Each button is set both ways on every showing, since a pooled screen may keep the state of
    // its last use.
    for (int slot : {1, 2}) {
        if (engine::Node* button = engine::FindNode(*this, TestButtonName(slot)))
            button->SetActive(!TestPassword(slot).empty());
    }
}

void LoginUI::Hide() {
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}

void LoginUI::ShowMarks() {
    m_MarkAccount->SetActive(isSetUserAccount);
    m_MarkPassword->SetActive(isSetUserPassword);
}
