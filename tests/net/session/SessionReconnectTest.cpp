/*
 * Checks what the client does when its connection is refused or lost, which depends on how far it
 * had come. Before the handshake is done it shows a notice and waits for the player. Under the
 * login screen it connects again silently, and after login it offers a reconnect that also repeats
 * the login. Drops are caused by letting the real server's idle limit pass or by closing a
 * scripted peer's socket. Time is then moved on to show that neither the connect timeout nor the
 * heartbeat adds a second notice.
 */
#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "base/Log.h"
#include "config/JsonModule.h"
#include "net/socket/SocketClint.h"
#include "support/SessionFixture.h"
#include "support/SessionPeerFixture.h"
#include "support/SocketTestServer.h"

#include <gtest/gtest.h>

namespace {

class SessionReconnectTest : public SessionFixture {
protected:
    // Past the server's idle limit, so it drops every connection that sent nothing meanwhile.
    void LetTheServerDropIdleConnections() { AdvanceAndCheck(std::chrono::seconds(31)); }

    static uint16_t ClosedPort() {
        // The listener lives until the return value has been read, so the caller gets a port that
        // was free a moment ago and is closed now.
        SocketTestServer nobody;
        return nobody.Port();
    }
};

} // namespace

TEST_F(SessionReconnectTest, IdleConnectionDroppedUnderTheLoginScreenIsMadeAgainUnseen) {
    StartClient();
    RegisterThroughScreen("idler", "idler1");
    CapturedLog log;
    LetTheServerDropIdleConnections();
    // The loss has to be seen first. IsRunning is still true until the client notices the drop, so
    // the next wait alone could pass on the old connection.
    ASSERT_TRUE(
        Client().WaitFor([&log] { return log.Contains(LogLevel::Info, "connection to the server lost"); }));
    ASSERT_TRUE(Client().WaitFor([] { return SocketClint::Instance().IsRunning(); }));
    EXPECT_FALSE(Client().LostNoticeText());
    EXPECT_FALSE(Client().ClickTipsText());
    EXPECT_FALSE(Client().Shown("UI_Connect")) << "the player is not told";

    SubmitLogin("idler", "idler1");
    ASSERT_TRUE(Client().WaitFor([this] { return Client().Shown("UI_CreateRole") != nullptr; }));
    EXPECT_EQ(Client().Canvas().Find("LoginUI"), nullptr) << "one login screen, hidden by the login";
}

TEST_F(SessionReconnectTest, FailedFirstConnectIsRetriedOnceTheServerRuns) {
    // The client needs a fixed port that is closed now and can be opened later. The server is
    // started again on that same number further down, so the retry reaches it with the address the
    // client already has.
    StopServer();
    const uint16_t port = ClosedPort();
    StartClientAt(port);
    EXPECT_EQ(Client().LostNoticeText(), "无法连接服务器a ");
    EXPECT_FALSE(Client().Shown("LoginUI"));

    server::ServerOptions options = Options();
    options.port = port;
    StartServer(options);
    ASSERT_TRUE(Client().Click("UI_ConnectLost/BtnReconnect"));
    ASSERT_TRUE(Client().WaitFor([this] { return Client().Shown("LoginUI") != nullptr; }));
    EXPECT_FALSE(Client().LostNoticeText());
    EnterAsNewUser("late", "late12");
}

TEST_F(SessionReconnectTest, ConnectionLostAfterLoginOffersReconnectWhichLogsInAgain) {
    StartClient();
    EnterAsNewUser("dropped", "dropped1");
    // Kept to show that the repeated login returns to the same role.
    const int32_t role = GameManager::Instance()->id_info;
    LetTheServerDropIdleConnections();
    ASSERT_TRUE(Client().WaitFor([this] { return Client().LostNoticeText().has_value(); }))
        << "noticed at once, not by the heartbeat";
    EXPECT_EQ(Client().LostNoticeText(), JsonModule::Instance()->GetLanguageStrById(80123));
    // Longer than the six seconds after which unanswered beats raise their own notice, so a check
    // still running would be caught here.
    Client().Advance(8);
    EXPECT_EQ(Client().ClickTipsTexts().size(), 0u) << "the heartbeat check adds no second notice";

    int logins = 0;
    // Counting logins shows that the click logs in by itself, as the test submits nothing. The
    // listener is removed afterwards because it refers to a local variable.
    EventCenter::AddListener<int>(EventListenerType::Login_OK, this, [&logins](int) { ++logins; });
    ASSERT_TRUE(Client().Click("UI_ConnectLost/BtnReconnect"));
    ASSERT_TRUE(Client().WaitFor([&logins] { return logins == 1; }));
    EventCenter::RemoveListener<int>(EventListenerType::Login_OK, this);
    EXPECT_EQ(GameManager::Instance()->id_info, role);
    EXPECT_TRUE(Client().Shown("UI_CreateRole")) << "the screen the player was on stays";
    EXPECT_FALSE(Client().LostNoticeText());

    Client().Advance(2);
    ASSERT_TRUE(Client().WaitFor([] { return GameManager::Instance()->num_heartBeat == 0; }))
        << "the heartbeat runs again on the new connection";
}

// A battle under way when the connection drops is asked for again after the login again.
TEST_F(SessionPeerTest, ReconnectInTheGameLogsInAgainAndResumesTheBattleUnderWay) {
    LogIn(1);
    ASSERT_TRUE(m_Client->WaitFor([this] { return m_Client->ActiveSceneName() == "GameScene"; }));
    m_Peer.CloseClient();
    ASSERT_TRUE(m_Client->WaitFor([this] { return m_Client->LostNoticeText().has_value(); }));
    ASSERT_TRUE(m_Client->Click("UI_ConnectLost/BtnReconnect"));

    // The peer plays the server by hand, so each reply waits for the client's move: accept, read
    // token 0, send 1, read the client's next token, send 3. The login is expected only once the
    // client reports the handshake as done.
    ASSERT_TRUE(m_Peer.Accept());
    ASSERT_TRUE(m_Peer.Expect<Handshake>());
    using State = ClientLoginModule::HandleShakeState;
    m_Peer.Send(Token(1));
    ASSERT_TRUE(m_Client->WaitFor(
        [] { return ClientLoginModule::Instance().handleShakeState == State::SERVER_REPLY_CLIENT; }));
    ASSERT_TRUE(m_Peer.Expect<Handshake>());
    m_Peer.Send(Token(3));
    ASSERT_TRUE(m_Client->WaitFor(
        [] { return ClientLoginModule::Instance().handleShakeState == State::HANDLESHAKE_SUCCEED; }));
    std::optional<Login_C2S> login = m_Peer.Expect<Login_C2S>();
    ASSERT_TRUE(login) << "the same account logs in again by itself";
    EXPECT_EQ(login->account, "peer");
    EXPECT_EQ(login->password, "peer1");
    Login_S2C reply;
    reply.code = 1;
    reply.id_info = RoleId;
    reply.userState = 1;
    // A fight id in the login answer tells the client that a battle is still under way. The same
    // 42 must come back in the request to resume it.
    reply.id_fight = 42;
    m_Peer.Send(reply);
    ASSERT_TRUE(m_Client->WaitFor([] { return GameManager::Instance()->id_fight_connectagain == 42; }));
    m_Client->Frame();

    std::optional<ConnectAgain_C2S> resume;
    // Other messages may come before the request, so up to 20 are read and those of another type
    // are skipped. A read that yields nothing fails the test at once. The match is copied because
    // the message is destroyed at the end of its round.
    for (int frame = 0; frame < 20 && !resume; ++frame) {
        std::unique_ptr<NetMsgData> message = m_Peer.Read();
        ASSERT_TRUE(message) << "no request to resume the battle";
        if (const auto* again = RecordCast<ConnectAgain_C2S>(message->ProtoData.get()))
            resume = *again;
    }
    ASSERT_TRUE(resume);
    EXPECT_EQ(resume->id_fight, 42);
    EXPECT_EQ(resume->id_info, RoleId);
    EXPECT_EQ(resume->type, 1);
    EXPECT_FALSE(m_Client->LostNoticeText());
    EXPECT_EQ(m_Client->ActiveSceneName(), "GameScene");
}

TEST_F(SessionPeerTest, ServerThatClosesBeforeTheHandshakeGetsTheNoticeNotAReconnectLoop) {
    // Closed before any answer to the handshake. A silent retry as under the login screen could
    // repeat without end against such a server, so the player is asked instead.
    m_Peer.CloseClient();
    ASSERT_TRUE(m_Client->WaitFor([this] { return m_Client->LostNoticeText().has_value(); }));
    EXPECT_EQ(m_Client->LostNoticeText(), "无法连接服务器a ");
    EXPECT_FALSE(SocketClint::Instance().IsRunning()) << "no connection made again unasked";
    EXPECT_FALSE(m_Client->Shown("UI_Connect"));
    // Five seconds covers the four-second connect timeout, which would otherwise add its own
    // notice to the one already shown.
    m_Client->Advance(5);
    EXPECT_TRUE(m_Client->ClickTipsTexts().empty()) << "the timeout was cancelled with the notice";
}
