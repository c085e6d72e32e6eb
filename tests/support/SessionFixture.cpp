/*
 * Runs a server and a headless client side by side and offers the login and registration steps
 * that tests share. Tables come up before the server, and the server before a client. Teardown
 * takes the client down first. The screen helpers need a started client and act on its login
 * screen.
 */
#include "support/SessionFixture.h"

#include "app/GameManager.h"

void SessionFixture::SetUp() {
    ServerFixture::SetUp();
    m_Tables = std::make_unique<JsonModule>(SB_DATA_DIR);
    ASSERT_TRUE(m_Tables->Init());
    StartServer();
}

void SessionFixture::TearDown() {
    StopClient();
    ServerFixture::TearDown();
    // Released last, after the client and the server that use table lookups are gone.
    m_Tables.reset();
}

SessionHarness& SessionFixture::StartClient() {
    SessionHarness& client = StartClientAt(m_Server->Port());
    // An EXPECT is used because the fatal ASSERT macros need a function that returns void.
    EXPECT_TRUE(client.WaitFor([&client] { return client.Shown("LoginUI") != nullptr; }));
    return client;
}

SessionHarness& SessionFixture::StartClientAt(uint16_t port) {
    // Call StopClient before starting a second client: the new harness is built before the
    // assignment destroys an old one, and that destructor resets state shared by the whole
    // process.
    m_Client = std::make_unique<SessionHarness>(port, m_Folder);
    m_Client->Start();
    return *m_Client;
}

void SessionFixture::SubmitLogin(const std::string& account, const std::string& password) {
    ASSERT_TRUE(Client().Type("LoginUI/InputAccount", account));
    ASSERT_TRUE(Client().Type("LoginUI/InputPassword", password));
    ASSERT_TRUE(Client().Click("LoginUI/BtnLogin"));
}

void SessionFixture::RegisterThroughScreen(const std::string& account, const std::string& password) {
    ASSERT_TRUE(Client().Click("LoginUI/BtnRegister"));
    ASSERT_TRUE(Client().Shown("RegisterUI"));
    ASSERT_TRUE(Client().Type("RegisterUI/InputAccount", account));
    ASSERT_TRUE(Client().Type("RegisterUI/InputPassword", password));
    ASSERT_TRUE(Client().Type("RegisterUI/InputPasswordAgain", password));
    ASSERT_TRUE(Client().Click("RegisterUI/BtnRegister"));
    ASSERT_TRUE(Client().WaitFor([this] { return Client().TipAdded("注册成功"); }));
}

void SessionFixture::EnterAsNewUser(const std::string& account, const std::string& password) {
    RegisterThroughScreen(account, password);
    // Types straight into LoginUI, so it relies on that screen being usable again once the
    // registration tip has appeared.
    SubmitLogin(account, password);
    ASSERT_TRUE(Client().WaitFor([this] { return Client().Shown("UI_CreateRole") != nullptr; }));
}
