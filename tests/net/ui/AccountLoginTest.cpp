/*
 * Plays the login screen from start to finish against a running server: refusals, a busy server,
 * the two remember switches and keyboard use. Accounts are made over a separate protocol
 * connection, so the register screen plays no part. Tests then start the client, act on the
 * controls by path, and wait for a tip or for LoginUI to disappear, since the server's answer
 * comes later. Stopping and starting the client within a test shows what was kept between runs.
 */
#include "app/GameManager.h"
#include "app/PreferenceModule.h"
#include "engine/core/Node.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "net/session/ClientLoginModule.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// A file that cannot be opened gives an empty string.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class AccountLoginTest : public SessionFixture {
protected:
    // Shown gives null for a screen that is not up, so this and MarkShown may be called only while
    // LoginUI is showing.
    std::string Field(const std::string& name) {
        return Client().Shown("LoginUI")->Find(name)->GetComponent<engine::InputField>()->GetText();
    }
    bool MarkShown(const std::string& button) {
        return Client().Shown("LoginUI")->Find(button + "/ImgMark")->IsActiveSelf();
    }
    // Needs the server to be running, but no client. Code 1 is the success answer to a register
    // request.
    void CreateAccount(const std::string& account, const std::string& password) {
        auto client = Connect();
        client->Handshake();
        ASSERT_EQ(client->Register(account, password), 1);
    }
    // The login screen going away is the sign of success; a refused login would keep it up until
    // the wait fails.
    void LogInAndWait(const std::string& account, const std::string& password) {
        SubmitLogin(account, password);
        ASSERT_TRUE(Client().WaitFor([this] { return !Client().Shown("LoginUI"); }));
    }
};

struct LoginRefusal {
    std::string account;
    std::string password;
    std::string tip;
};

class AccountLoginRefusalTest : public AccountLoginTest,
                                public ::testing::WithParamInterface<LoginRefusal> {};

struct Remember {
    bool account;
    bool password;
};

class AccountRememberTest : public AccountLoginTest, public ::testing::WithParamInterface<Remember> {};

} // namespace

TEST_F(AccountLoginTest, FirstStartHasMusicAndSoundOnAndNothingRemembered) {
    StartClient();
    EXPECT_TRUE(GameManager::Instance()->isOpenMusic);
    EXPECT_TRUE(GameManager::Instance()->isOpenSound);
    EXPECT_EQ(Field("InputAccount"), "");
    EXPECT_EQ(Field("InputPassword"), "");
    EXPECT_FALSE(MarkShown("BtnSetAccount"));
    EXPECT_FALSE(MarkShown("BtnSetPassword"));
}

TEST_P(AccountLoginRefusalTest, RefusedLoginStaysOnTheScreenWithItsTip) {
    CreateAccount("known", "known1");
    StartClient();
    const LoginRefusal& refusal = GetParam();
    // An empty value means the field is left untouched, as a player would leave it.
    if (!refusal.account.empty()) {
        ASSERT_TRUE(Client().Type("LoginUI/InputAccount", refusal.account));
    }
    if (!refusal.password.empty()) {
        ASSERT_TRUE(Client().Type("LoginUI/InputPassword", refusal.password));
    }
    ASSERT_TRUE(Client().Click("LoginUI/BtnLogin"));
    ASSERT_TRUE(Client().WaitFor([&] { return Client().TipAdded(refusal.tip); }));
    EXPECT_TRUE(Client().Shown("LoginUI"));
    // -1 is the value while nobody is logged in, so a refusal must not have set an id.
    EXPECT_EQ(GameManager::Instance()->id_info, -1);
}

// With both fields empty the account tip wins. A wrong password and an unknown account get the
// same tip, and so does a name with a space, which on this screen has no format tip of its own.
INSTANTIATE_TEST_SUITE_P(Checks, AccountLoginRefusalTest,
                         ::testing::Values(LoginRefusal{"", "known1", "请输入账号"},
                                           LoginRefusal{"", "", "请输入账号"},
                                           LoginRefusal{"known", "", "请输入密码"},
                                           LoginRefusal{"known", "wrong1", "账号或密码错误"},
                                           LoginRefusal{"nobody", "known1", "账号或密码错误"},
                                           LoginRefusal{"kn own", "known1", "账号或密码错误"}));

// No hashing thread runs, so a login already waiting fills the backlog of one.
TEST_F(AccountLoginTest, ABusyServerGetsItsOwnNoticeNotWrongPassword) {
    // Made before the restart, while the server still runs with its usual options; the restarted
    // one has no thread to hash a password.
    CreateAccount("known", "known1");
    StopServer();
    server::ServerOptions options = Options();
    options.hashThreads = 0;
    options.hashQueueLimit = 1;
    StartServer(options);
    auto waiting = Connect();
    waiting->Handshake();
    Login_C2S first;
    first.account = "known";
    first.password = "known1";
    // Sent without waiting for the reply, since none would come. The connection stays open to the
    // end of the test, and its request is sent before the client starts, so the client's login
    // finds the backlog full.
    waiting->Send(first);

    StartClient();
    SubmitLogin("known", "known1");
    // In the language the client runs in: "服务器繁忙，请稍后再试" or its English.
    const std::string busy = JsonModule::Instance()->GetLanguageStrById(ClientLoginModule::kServerBusyText);
    // An empty text would leave the wait below without a real tip to look for.
    ASSERT_FALSE(busy.empty());
    ASSERT_TRUE(Client().WaitFor([&] { return Client().TipAdded(busy); }));
    EXPECT_FALSE(Client().TipAdded("账号或密码错误"));
    EXPECT_TRUE(Client().Shown("LoginUI"));
    EXPECT_EQ(GameManager::Instance()->id_info, -1);
}

TEST_P(AccountRememberTest, SwitchesDecideWhatTheNextStartFillsIn) {
    CreateAccount("keeper", "secret77");
    StartClient();
    if (GetParam().account) {
        ASSERT_TRUE(Client().Click("LoginUI/BtnSetAccount"));
    }
    if (GetParam().password) {
        ASSERT_TRUE(Client().Click("LoginUI/BtnSetPassword"));
    }
    // The marks follow the click at once, before any login.
    EXPECT_EQ(MarkShown("BtnSetAccount"), GetParam().account);
    EXPECT_EQ(MarkShown("BtnSetPassword"), GetParam().password);
    LogInAndWait("keeper", "secret77");
    StopClient();

    StartClient();
    EXPECT_EQ(MarkShown("BtnSetAccount"), GetParam().account);
    EXPECT_EQ(MarkShown("BtnSetPassword"), GetParam().password);
    // The switches act independently: with just the password remembered, the account field starts
    // empty and the password is still filled in.
    EXPECT_EQ(Field("InputAccount"), GetParam().account ? "keeper" : "");
    EXPECT_EQ(Field("InputPassword"), GetParam().password ? "secret77" : "");
    EXPECT_EQ(FileText(m_Folder / "preferences.json").find("secret77"), std::string::npos)
        << "the password is never stored as plain text";
}

INSTANTIATE_TEST_SUITE_P(Switches, AccountRememberTest,
                         ::testing::Values(Remember{false, false}, Remember{true, false},
                                           Remember{false, true}, Remember{true, true}));

TEST_F(AccountLoginTest, SwitchTurnedOnAfterALoginChangesNothingUntilTheNextLogin) {
    CreateAccount("later", "later1");
    StartClient();
    LogInAndWait("later", "later1");
    StopClient();

    StartClient();
    ASSERT_TRUE(Client().Click("LoginUI/BtnSetAccount"));
    StopClient();

    // The switch itself was saved on the click, so its mark is back. The account name is written
    // at login, and the only login happened with the switch off, so the field stays empty.
    StartClient();
    EXPECT_TRUE(MarkShown("BtnSetAccount"));
    EXPECT_EQ(Field("InputAccount"), "");
}

TEST_F(AccountLoginTest, TabMovesFromAccountToPasswordAndEnterLogsIn) {
    CreateAccount("keyboard", "keyboard1");
    StartClient();
    auto field = [this](const char* path) {
        return Client().Shown("LoginUI")->Find(path)->GetComponent<engine::InputField>();
    };
    // The click gives the field the focus; the events below name no field and go to whichever one
    // has it.
    ASSERT_TRUE(Client().Click("LoginUI/InputAccount"));
    engine::EventSystem& events = engine::EventSystem::Current();
    events.TypeText("keyboard");
    events.PressKey(engine::Key::Tab);
    EXPECT_TRUE(field("InputPassword")->IsFocused());
    events.TypeText("keyboard1");
    events.PressKey(engine::Key::Enter);
    ASSERT_TRUE(Client().WaitFor([this] { return !Client().Shown("LoginUI"); }))
        << "Enter is the login button";
    // A new account has no role yet, so the login leads to role creation.
    EXPECT_TRUE(Client().Shown("UI_CreateRole"));
}
