#include "app/PreferenceModule.h"
#include "base/Log.h"
#include "net/ui/LoginUI.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr const char* kAccount = "devtester1";
constexpr const char* kSecret = "devsecret1";

// The variables are set before the server's thread starts and cleared after it stops, so no
// thread reads the environment while it changes.
class DeveloperLoginTest : public SessionFixture {
protected:
    void SetUp() override {
        for (const char* name : {"SEALBOUND_TEST_ACCOUNT1", "SEALBOUND_TEST_PASSWORD1",
                                 "SEALBOUND_TEST_ACCOUNT2", "SEALBOUND_TEST_PASSWORD2"})
            unsetenv(name);
        if (configured) {
            setenv("SEALBOUND_TEST_ACCOUNT1", kAccount, 1);
            setenv("SEALBOUND_TEST_PASSWORD1", kSecret, 1);
            // An account without a password is not a shortcut.
            setenv("SEALBOUND_TEST_ACCOUNT2", "devtester2", 1);
        }
        SessionFixture::SetUp();
    }

    void TearDown() override {
        SessionFixture::TearDown();
        for (const char* name :
             {"SEALBOUND_TEST_ACCOUNT1", "SEALBOUND_TEST_PASSWORD1", "SEALBOUND_TEST_ACCOUNT2"})
            unsetenv(name);
    }

    LoginUI& Screen() { return *Client().Shown("LoginUI")->GetComponent<LoginUI>(); }
    bool ButtonShown(const char* name) { return Client().Shown("LoginUI")->Find(name)->IsActiveSelf(); }

    // A later login's answer arrives after any answer to what was sent before it, so a wrong
    // login sent by a shortcut would have been answered by then.
    void ExpectNoLoginWasRefused() { EXPECT_FALSE(Client().TipAdded("账号或密码错误")); }

    bool configured = true;
};

class UnsetDeveloperLoginTest : public DeveloperLoginTest {
protected:
    UnsetDeveloperLoginTest() { configured = false; }
};

TEST_F(UnsetDeveloperLoginTest, WithNothingConfiguredTheShortcutsAreHiddenAndDoNothing) {
    StartClient();
    EXPECT_FALSE(ButtonShown("BtnTest1"));
    EXPECT_FALSE(ButtonShown("BtnTest2"));
    for (void (LoginUI::*shortcut)() : {&LoginUI::BtnTest1, &LoginUI::BtnTest2}) {
        (Screen().*shortcut)();
        Client().Frame();
        ASSERT_TRUE(Client().Shown("LoginUI"));
    }

    EnterAsNewUser("ordinary", "ordinary1");
    ExpectNoLoginWasRefused();
}

TEST_F(DeveloperLoginTest, TheConfiguredShortcutLogsInAtOnceAndKeepsThePasswordOutOfLogsAndStorage) {
    CapturedLog log;
    StartClient();
    EXPECT_TRUE(ButtonShown("BtnTest1"));
    EXPECT_FALSE(ButtonShown("BtnTest2"));
    Screen().BtnTest2();
    Client().Frame();
    ASSERT_TRUE(Client().Shown("LoginUI"));

    RegisterThroughScreen(kAccount, kSecret);
    ASSERT_TRUE(Client().Click("LoginUI/BtnTest1"));
    EXPECT_FALSE(Client().Shown("LoginUI"));
    ASSERT_TRUE(Client().WaitFor([this] { return Client().Shown("UI_CreateRole") != nullptr; }));
    ExpectNoLoginWasRefused();

    for (const CapturedLog::Line& line : log.Lines())
        EXPECT_EQ(line.text.find(kSecret), std::string::npos) << line.text;
    EXPECT_FALSE(PreferenceModule::Instance()->GetProtectedValue("userPassword").has_value());
}

} // namespace
