/*
 * Drives a running server over loopback connections to pin what a session may do at each stage:
 * handshake first, then register or login, then requests that name the session's own role. SetUp
 * starts the server and each test opens its own clients, which send a message and read the answer
 * before going on. Clients are locals of the test body, so they are gone before TearDown stops the
 * server.
 */
#include "ServerFixture.h"

#include "base/Log.h"

namespace {

class SessionRulesTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        StartServer();
    }
};

Handshake Shake(int32_t token, int32_t version) {
    Handshake message;
    message.token = token;
    message.version = version;
    return message;
}

TEST_F(SessionRulesTest, HandshakeSteps) {
    struct Case {
        const char* name;
        std::vector<Handshake> sent;
        // Read with the same index as sent, so both lists need the same length.
        std::vector<int32_t> answers;
    };
    // The client's tokens are 0 and then 2, answered by 1 and 3. A version other than 5 is
    // answered by 5 and a step out of turn by 7. The version is checked at both steps: in the
    // third row 5 passes and 6 then fails, which gives 1 and 5.
    const Case cases[] = {
        {"four steps", {Shake(0, 5), Shake(2, 5)}, {1, 3}},
        {"version other than 5", {Shake(0, 4)}, {5}},
        {"version changes at step three", {Shake(0, 5), Shake(2, 6)}, {1, 5}},
        {"step three first", {Shake(2, 5)}, {7}},
        {"step one twice", {Shake(0, 5), Shake(0, 5)}, {1, 7}},
        {"a server token from the client", {Shake(3, 5)}, {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new connection, so handshake progress cannot carry over from the row
        // before.
        auto client = Connect();
        for (size_t i = 0; i < c.sent.size(); ++i) {
            client->Send(c.sent[i]);
            auto answer = client->Expect<Handshake>();
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->token, c.answers[i]);
        }
    }
}

TEST_F(SessionRulesTest, RequestsBeforeTheirTimeAreRefused) {
    // Before the handshake nothing but the handshake; before a login nothing but register and login.
    auto client = Connect();
    EXPECT_EQ(client->Register("early", "pw1"), 0);
    EXPECT_EQ(client->Login("early", "pw1").code, 0);
    client->Handshake();
    HeartBeat_C2S beat;
    client->Send(beat);
    auto beatAnswer = client->Expect<HeartBeat_S2C>();
    ASSERT_TRUE(beatAnswer);
    EXPECT_EQ(beatAnswer->code, 0);
    EXPECT_EQ(client->CreateRole(0, "nobody", 21), 0);

    // The refused register above created nothing: the same name registers now.
    EXPECT_EQ(client->Register("early", "pw1"), 1);
    // No role exists yet, since the creation above was refused, but the login already returns an
    // id that heartbeats can name.
    Login_S2C login = client->Login("early", "pw1");
    EXPECT_EQ(login.code, 1);
    // A handshake after it is done is not answered; the heartbeat behind it is.
    client->Send(Shake(0, 5));
    // Sent behind the stray handshake on the same connection, so a good answer also shows that the
    // session survived it.
    beat.id_info = login.id_info;
    client->Send(beat);
    beatAnswer = client->Expect<HeartBeat_S2C>();
    ASSERT_TRUE(beatAnswer);
    EXPECT_EQ(beatAnswer->code, 1);
}

TEST_F(SessionRulesTest, ARequestNamingAnotherRoleChangesNothingAndIsLogged) {
    // Set up before any request is sent, so that the error line falls within the capture.
    CapturedLog log;
    RoleSnapshot before;
    auto victim = EnterWithRole("victim", "Victim", 21, &before);
    auto attacker = EnterWithRole("attacker", "Attacker", 27);

    SetTransmit_C2S transmit;
    transmit.id_info = before.info.info->id;
    transmit.id_transmit = 1;
    attacker->Send(transmit);
    auto answer = attacker->Expect<SetTransmit_S2C>();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->code, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "for role " + std::to_string(before.info.info->id)));

    UpdateRolePos_C2S move;
    move.id_info = before.info.info->id;
    move.strPos = "1_1,2,3";
    attacker->Send(move);
    auto moved = attacker->Expect<UpdateRolePos_S2C>();
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->code, 0);

    // The victim's role is as it was.
    victim.reset();
    // The first connection is closed and the state read through a new login, so the comparison
    // uses what the server sends now and not what the first client received.
    auto again = Connect();
    again->Handshake();
    ASSERT_EQ(again->Login("victim", "pwvictim").code, 1);
    auto after = RoleSnapshot::Read(*again);
    ASSERT_TRUE(after);
    EXPECT_EQ(*after, before);
}

TEST_F(SessionRulesTest, SecondLoginSendsTheFirstSessionOffLine) {
    RoleSnapshot pushed;
    auto first = EnterWithRole("twice", "Twice", 30, &pushed);

    auto second = Connect();
    second->Handshake();
    Login_S2C login = second->Login("twice", "pwtwice");
    EXPECT_EQ(login.code, 1);
    EXPECT_EQ(login.userState, 1);

    auto notice = first->Expect<OffLine_S2C>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->code, 1);
    EXPECT_EQ(notice->type, 1);
    // The notice has to arrive before the close, or the first client could not tell why it was cut
    // off.
    EXPECT_TRUE(first->WaitForClose());

    auto state = RoleSnapshot::Read(*second);
    ASSERT_TRUE(state);
    EXPECT_EQ(*state, pushed);
    HeartBeat_C2S beat;
    beat.id_info = login.id_info;
    second->Send(beat);
    auto answer = second->Expect<HeartBeat_S2C>();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->code, 1);
}

TEST_F(SessionRulesTest, ShutdownTellsEverySession) {
    auto loggedIn = EnterWithRole("stay", "Stay", 21);
    auto handshaking = Connect();
    auto idle = Connect();
    handshaking->Send(Shake(0, 5));
    // Waiting for this answer makes sure the session is halfway through its handshake when the
    // shutdown begins.
    ASSERT_TRUE(handshaking->Expect<Handshake>());

    m_Server->RequestShutdown();
    for (TestClient* client : {loggedIn.get(), handshaking.get(), idle.get()}) {
        auto notice = client->Expect<CloseServer_S2C>();
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->code, 1);
        client->Shutdown();
    }
    // Called once all three clients have shut down, because the stop waits for connected peers.
    m_Server->Wait();
}

TEST_F(SessionRulesTest, HeartbeatIsAnsweredWithTheSessionRole) {
    auto client = Connect();
    int32_t id = client->Enter("beat", "pwbeat");
    for (int i = 0; i < 3; ++i) {
        HeartBeat_C2S beat;
        beat.id_info = id;
        client->Send(beat);
        auto answer = client->Expect<HeartBeat_S2C>();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->code, 1);
    }
}

} // namespace
