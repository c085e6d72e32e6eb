/*
 * Covers the register screen in two stages: entries the client turns down itself, with a tip and
 * without asking the server, and the server's answer to a new and to a taken account name. The
 * first stage runs from a table of entries and tips, and a separate connection then confirms that
 * no account came into being. The last test checks the length limit of the account field.
 */
#include "engine/core/Node.h"
#include "engine/ui/InputField.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

struct RegisterCase {
    std::string account;
    std::string password;
    std::string again;
    std::string tip;
};

class AccountRegisterTest : public SessionFixture, public ::testing::WithParamInterface<RegisterCase> {
protected:
    // Opens the screen from the login screen, so LoginUI has to be showing. Empty entries are not
    // typed, which leaves their fields as they opened.
    void Fill(const RegisterCase& entry) {
        ASSERT_TRUE(Client().Click("LoginUI/BtnRegister"));
        ASSERT_TRUE(Client().Shown("RegisterUI"));
        for (auto [path, text] :
             {std::pair{"InputAccount", entry.account}, std::pair{"InputPassword", entry.password},
              std::pair{"InputPasswordAgain", entry.again}})
            if (!text.empty()) {
                ASSERT_TRUE(Client().Type(std::string("RegisterUI/") + path, text));
            }
    }
};

} // namespace

TEST_P(AccountRegisterTest, RefusedBeforeSendingWithItsTip) {
    StartClient();
    Fill(GetParam());
    ASSERT_TRUE(Client().Click("RegisterUI/BtnRegister"));
    // Checked right after the click without waiting, because the refusal is made on the client and
    // needs no reply.
    EXPECT_TRUE(Client().TipAdded(GetParam().tip));
    EXPECT_TRUE(Client().Shown("RegisterUI"));

    // Nothing was sent: a login with the account finds no such account.
    auto probe = Connect();
    probe->Handshake();
    // Code 0 is the refused login. Had the request gone out, the account would exist and this
    // login could succeed.
    EXPECT_EQ(probe->Login(GetParam().account, GetParam().password).code, 0);
}

// A missing repeat gets the password tip, not the mismatch tip, so empty fields are checked before
// the two are compared. The underscore row shows that only letters and digits pass, and the last
// row has valid text throughout, leaving the mismatch as its one reason.
INSTANTIATE_TEST_SUITE_P(
    Checks, AccountRegisterTest,
    ::testing::Values(RegisterCase{"", "pass1", "pass1", "请输入账号"},
                      RegisterCase{"newbie", "", "pass1", "请输入密码"},
                      RegisterCase{"newbie", "pass1", "", "请输入密码"},
                      RegisterCase{"new bie", "pass1", "pass1", "账号、密码只能使用英文或数字"},
                      RegisterCase{"新手", "pass1", "pass1", "账号、密码只能使用英文或数字"},
                      RegisterCase{"newbie", "pass_1", "pass_1", "账号、密码只能使用英文或数字"},
                      RegisterCase{"newbie", "pass1", "pass2", "密码不一致"}));

TEST_F(SessionFixture, RegisteredAccountClosesTheRegisterScreenAndATakenOneIsRefused) {
    StartClient();
    RegisterThroughScreen("fresh", "fresh1");
    EXPECT_FALSE(Client().Shown("RegisterUI"));
    ASSERT_TRUE(Client().Shown("LoginUI"));
    EXPECT_EQ(Client().Shown("LoginUI")->Find("InputAccount")->GetComponent<engine::InputField>()->GetText(),
              "")
        << "the login fields are not filled in";

    ASSERT_TRUE(Client().Click("LoginUI/BtnRegister"));
    for (const char* path : {"InputAccount", "InputPassword", "InputPasswordAgain"}) {
        EXPECT_EQ(Client().Shown("RegisterUI")->Find(path)->GetComponent<engine::InputField>()->GetText(), "")
            << path << " is cleared when the screen opens";
        // The second try uses another password, so the account name is what gets it refused.
        ASSERT_TRUE(Client().Type(std::string("RegisterUI/") + path,
                                  std::string(path) == "InputAccount" ? "fresh" : "other1"));
    }
    ASSERT_TRUE(Client().Click("RegisterUI/BtnRegister"));
    // This refusal comes from the server, so it has to be waited for.
    ASSERT_TRUE(Client().WaitFor([this] { return Client().TipAdded("账号已存在"); }));
    EXPECT_TRUE(Client().Shown("RegisterUI"));

    ASSERT_TRUE(Client().Click("RegisterUI/BtnBack"));
    EXPECT_FALSE(Client().Shown("RegisterUI"));
}

// Plain letters count one each: of the 20 typed, a to t, the first 14 stay, ending at n.
TEST_F(SessionFixture, RegisterFieldsKeepTheirFirstFourteenWeights) {
    StartClient();
    ASSERT_TRUE(Client().Click("LoginUI/BtnRegister"));
    ASSERT_TRUE(Client().Type("RegisterUI/InputAccount", "abcdefghijklmnopqrst"));
    EXPECT_EQ(
        Client().Shown("RegisterUI")->Find("InputAccount")->GetComponent<engine::InputField>()->GetText(),
        "abcdefghijklmn");
}
