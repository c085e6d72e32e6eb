/*
 * Exercises registration and login over client connections: the answer codes, two sessions racing
 * for a name, a full hash queue, the registration limit and the stored hashes. In these tests code
 * 1 means success, 0 refused, 2 that the account exists and 5 that the server will not take the
 * request now. Tests that need other options stop the server and start it again on the same
 * database, so accounts made earlier are still there.
 */
#include "ServerFixture.h"

#include "server/storage/Database.h"

#include <set>

namespace {

class AccountTest : public ServerFixture {
protected:
    // A server with the default options is running when each test begins, so a test that wants
    // others has to call StopServer first.
    void SetUp() override {
        ServerFixture::SetUp();
        StartServer();
    }

    // Reads the database file through a connection of its own, separate from the server's. An
    // account that does not exist gives an empty string.
    std::string StoredHash(const std::string& account) {
        server::Database db(m_DbPath.string());
        server::Statement query = db.Prepare("SELECT password_hash FROM accounts WHERE name = ?");
        query.Bind(1, account);
        return query.Step() ? query.Text(0) : "";
    }
};

TEST_F(AccountTest, RegisterChecksTheAccountAndPassword) {
    struct Case {
        const char* account;
        const char* password;
        int32_t code;
    };
    // The rows run in order on one server, and the two that expect code 2 rely on the first having
    // created alice. The limit of 14 characters holds for passwords too: the last one has 15
    // digits.
    const Case cases[] = {
        {"alice", "secret1", 1},
        {"alice", "other2", 2},      // exists
        {"Alice", "secret1", 2},     // names are compared without case
        {"abcdefghijklmn", "p", 1},  // 14 characters
        {"abcdefghijklmno", "p", 0}, // 15
        {"", "p", 0},
        {"bob", "", 0},
        {"with space", "p", 0},
        {"名字", "p", 0},
        {"bob;DROP", "p", 0},
        {"carol", "pass word", 0},
        {"carol", "123456789012345", 0},
    };
    auto client = Connect();
    client->Handshake();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.account) + " / " + c.password);
        EXPECT_EQ(client->Register(c.account, c.password), c.code);
    }
}

TEST_F(AccountTest, TwoSessionsRegisteringOneNameGetOneAccount) {
    auto first = Connect();
    auto second = Connect();
    first->Handshake();
    second->Handshake();
    Register_C2S request;
    request.userData = UserData{};
    request.userData->userAccount = "race";
    request.userData->userPassword = "pw1";
    // Both requests are sent before either answer is read, so the server may have the two in hand
    // at once and either may win.
    first->Send(request);
    request.userData->userPassword = "pw2";
    second->Send(request);
    auto a = first->Expect<Register_S2C>();
    auto b = second->Expect<Register_S2C>();
    ASSERT_TRUE(a && b);
    // Which session gets 1 and which gets 2 is open, so the codes are compared without regard to
    // order.
    std::multiset<int32_t> codes = {a->code, b->code};
    EXPECT_EQ(codes, (std::multiset<int32_t>{1, 2}));
    std::string winner = a->code == 1 ? "pw1" : "pw2";
    std::string loser = a->code == 1 ? "pw2" : "pw1";
    // The losing password is tried first. After a successful login the session refuses any further
    // one with 0, and this check would then prove nothing.
    EXPECT_EQ(first->Login("race", loser).code, 0);
    EXPECT_EQ(first->Login("race", winner).code, 1);
}

TEST_F(AccountTest, LoginAnswers) {
    auto client = Connect();
    client->Handshake();
    ASSERT_EQ(client->Register("dave", "right1"), 1);
    struct Case {
        const char* account;
        const char* password;
        int32_t code;
    };
    // An unknown account and a wrong password get the same code. The failures share a connection
    // with the good login below, which shows that they do not block the session.
    const Case failures[] = {{"dave", "wrong1", 0}, {"nobody", "right1", 0}, {"", "", 0}, {"dave", "", 0}};
    for (const Case& c : failures) {
        SCOPED_TRACE(std::string(c.account) + " / " + c.password);
        Login_S2C reply = client->Login(c.account, c.password);
        EXPECT_EQ(reply.code, c.code);
    }
    Login_S2C reply = client->Login("dave", "right1");
    EXPECT_EQ(reply.code, 1);
    EXPECT_GT(reply.id_info, 0);
    EXPECT_EQ(reply.userState, 0); // no role yet
    EXPECT_EQ(reply.id_fight, -1);
    // Logged in: a second login on the same session is refused.
    EXPECT_EQ(client->Login("dave", "right1").code, 0);

    // A new connection is needed because the first session is already logged in.
    auto other = Connect();
    other->Handshake();
    EXPECT_EQ(other->Login("DAVE", "right1").id_info, reply.id_info) << "names are compared without case";
}

// No hashing thread runs, so the one job the backlog takes stays there and the backlog is full.
TEST_F(AccountTest, AFullHashQueueAnswersBusyNotWrongPassword) {
    {
        // The account is made while the default server can still hash, and the block closes the
        // client before the server stops.
        auto client = Connect();
        client->Handshake();
        ASSERT_EQ(client->Register("erin", "right1"), 1);
    }
    StopServer();
    server::ServerOptions options = Options();
    options.hashThreads = 0;
    options.hashQueueLimit = 1;
    StartServer(options);

    auto waiting = Connect();
    waiting->Handshake();
    Login_C2S first;
    first.account = "erin";
    first.password = "right1";
    // The answer to this request is never read, since without a hashing thread none is due; the
    // request only has to occupy the queue.
    waiting->Send(first);
    auto late = Connect();
    late->Handshake();
    EXPECT_EQ(late->Login("erin", "right1").code, 5);
    EXPECT_EQ(late->Register("frank", "right1"), 5);
    EXPECT_EQ(late->Login("erin", "wrong1").code, 5) << "the password is not looked at";
    EXPECT_EQ(late->Login("nobody", "right1").code, 0) << "an unknown account needs no hash";
}

TEST_F(AccountTest, RegistrationsAreRateLimitedPerAddress) {
    StopServer();
    server::ServerOptions options = Options();
    // Two registrations may be made at once, and one more becomes available every six seconds.
    options.registrationBurst = 2;
    options.registrationInterval = std::chrono::seconds(6);
    StartServer(options);
    auto client = Connect("127.0.0.2");
    client->Handshake();
    EXPECT_EQ(client->Register("reg1", "pw1"), 1);
    EXPECT_EQ(client->Register("reg2", "pw2"), 1);
    EXPECT_EQ(client->Register("reg3", "pw3"), 5);
    EXPECT_EQ(client->Register("reg2", "pw2"), 2) << "an existing account costs no registration";
    // A client from another address has its own allowance, so it succeeds while the first is held
    // back.
    auto elsewhere = Connect("127.0.0.3");
    elsewhere->Handshake();
    EXPECT_EQ(elsewhere->Register("reg4", "pw4"), 1);

    // The fixture's clock is moved, so no real time passes. Six seconds earn one registration:
    // reg3 uses it and reg5 is refused.
    m_Clock.Advance(std::chrono::seconds(6));
    EXPECT_EQ(client->Register("reg3", "pw3"), 1);
    EXPECT_EQ(client->Register("reg5", "pw5"), 5);
    // Sixty seconds would earn ten at this rate, but the allowance stops at two: reg5 and reg6
    // pass, reg7 does not.
    m_Clock.Advance(std::chrono::seconds(60));
    EXPECT_EQ(client->Register("reg5", "pw5"), 1);
    EXPECT_EQ(client->Register("reg6", "pw6"), 1);
    EXPECT_EQ(client->Register("reg7", "pw7"), 5) << "the allowance never grows past its burst";
}

TEST_F(AccountTest, PasswordsAreStoredOnlyAsArgon2idHashes) {
    auto client = Connect();
    client->Handshake();
    ASSERT_EQ(client->Register("erin", "plain123"), 1);
    std::string hash = StoredHash("erin");
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
    EXPECT_EQ(hash.find("plain123"), std::string::npos);
}

TEST_F(AccountTest, ChangedLimitsRehashAtTheNextLogin) {
    auto client = Connect();
    client->Handshake();
    ASSERT_EQ(client->Register("frank", "pw12345"), 1);
    std::string before = StoredHash("frank");
    client.reset();
    StopServer();

    server::ServerOptions options = Options();
    // One more pass than the stored hash was made with. The login still accepts the old hash and
    // then replaces it with one made under the new limit.
    options.passwordLimits.opsLimit += 1;
    StartServer(options);
    client = Connect();
    client->Handshake();
    ASSERT_EQ(client->Login("frank", "pw12345").code, 1);
    client.reset();
    StopServer();

    std::string after = StoredHash("frank");
    EXPECT_NE(after, before);
    // The encoded hash carries its pass count as "t=", so the new limit can be read from the text.
    EXPECT_NE(after.find("t=" + std::to_string(options.passwordLimits.opsLimit)), std::string::npos) << after;
    // Started with the same options again, so this login is checked against the replaced hash.
    StartServer(options);
    client = Connect();
    client->Handshake();
    EXPECT_EQ(client->Login("frank", "pw12345").code, 1);
    // Refused because the session is already logged in, although the password is right.
    EXPECT_EQ(client->Login("frank", "pw12345").code, 0);
}

} // namespace
