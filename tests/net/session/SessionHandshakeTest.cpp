/*
 * Follows the client from its first connect to the login screen, or to the notice that ends the
 * attempt. The handshake is an exchange of numbered tokens: the client opens with 0, the server
 * answers 1 and the client replies with 2. One test uses the real server, others a scripted peer
 * that can stay silent, stop halfway or refuse, and the last connects to a port where nobody
 * listens. A timeout of four seconds runs beside the exchange, so tests let more than that pass to
 * show whether it was cancelled.
 */
#include "base/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "net/session/ClientLoginModule.h"
#include "support/SessionFixture.h"
#include "support/SessionPeerFixture.h"

#include <gtest/gtest.h>

namespace {

// Expected for the refusal tokens that have a fixed text on the client, whatever text the server
// sends along.
constexpr const char* HandshakeFailed = "和服务器握手失败\n详情请加Q群了解\n群号503817260";

} // namespace

TEST_F(SessionFixture, HandshakeLeadsFromTheConnectingScreenToTheLoginScreen) {
    SessionHarness& client = StartClientAt(m_Server->Port());
    EXPECT_TRUE(client.Shown("UI_Connect"));
    EXPECT_FALSE(client.Shown("LoginUI"));

    ASSERT_TRUE(client.WaitFor([&client] { return client.Shown("LoginUI") != nullptr; }));
    EXPECT_FALSE(client.Shown("UI_Connect"));
    EXPECT_EQ(ClientLoginModule::Instance().handleShakeState,
              ClientLoginModule::HandleShakeState::HANDLESHAKE_SUCCEED);

    // Five seconds is past the four-second timeout, so a timer left running would show itself
    // here.
    client.Advance(5);
    EXPECT_FALSE(client.ClickTipsText()) << "the answered handshake cancels the connect timeout";
}

TEST_F(SessionPeerTest, ServerThatNeverAnswersGivesTheTimeoutAfterFourSecondsWithRetryAndQuit) {
    m_Client->Advance(3.875f);
    EXPECT_TRUE(m_Client->Shown("UI_Connect"));
    EXPECT_FALSE(m_Client->LostNoticeText());

    // Brackets the limit: 3.875 seconds is still quiet, and 3.875 + 0.25 = 4.125 is past four.
    m_Client->Advance(0.25f);
    EXPECT_EQ(m_Client->LostNoticeText(), "连接服务器超时");
    EXPECT_FALSE(m_Client->Shown("UI_Connect"));
    EXPECT_FALSE(m_Client->Shown("LoginUI"));

    ASSERT_TRUE(m_Client->Click("UI_ConnectLost/BtnReconnect"));
    EXPECT_TRUE(m_Client->Shown("UI_Connect")) << "retrying connects again";
    // The retry opens a new connection, which the peer has to accept before it can read from it.
    // The handshake starts over at token 0, and the timeout runs afresh.
    ASSERT_TRUE(m_Peer.Accept());
    std::optional<Handshake> again = m_Peer.Expect<Handshake>();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->token, 0);
    m_Client->Advance(4.125f);
    ASSERT_TRUE(m_Client->Click("UI_ConnectLost/BtnQuit"));
    EXPECT_TRUE(m_Client->Exited());
}

TEST_F(SessionPeerTest, ConnectingScreenSpinsOnUnscaledTimeWhileShown) {
    // Fetched while the screen is up, because the node is still read after the screen has been
    // hidden.
    engine::Node* image = m_Client->Shown("UI_Connect")->Find("Panel/Image");
    auto angle = [image] { return image->LocalEulerAngles().z; };
    // With the time scale at 0 an animation on scaled time would stand still, so the turning seen
    // below must come from unscaled time.
    engine::Time::SetTimeScale(0);
    m_Client->Advance(0.5f);
    // Half a second for a quarter turn makes 180 degrees a second. After 1.5 seconds that is -270,
    // and after 2.25 seconds -405, which reads as -45.
    EXPECT_NEAR(angle(), -90, 0.5f);
    m_Client->Advance(1.0f);
    EXPECT_NEAR(angle(), -270, 0.5f);
    engine::Time::SetTimeScale(1);
    m_Client->Advance(0.75f);
    EXPECT_NEAR(angle(), -45, 0.5f) << "a whole turn starts the next one";

    // Brings the total to 6.25 seconds, so the connect timeout has hidden the screen.
    m_Client->Advance(4);
    ASSERT_FALSE(m_Client->Shown("UI_Connect"));
    float hiddenAt = angle();
    m_Client->Advance(0.5f);
    EXPECT_EQ(angle(), hiddenAt) << "the spin stops while hidden";
}

TEST_F(SessionPeerTest, ServerThatStopsAfterItsFirstAnswerLeavesTheClientWaiting) {
    m_Peer.Send(Token(1));
    ASSERT_TRUE(m_Client->WaitFor([] {
        return ClientLoginModule::Instance().handleShakeState ==
               ClientLoginModule::HandleShakeState::SERVER_REPLY_CLIENT;
    }));
    std::optional<Handshake> third = m_Peer.Expect<Handshake>();
    ASSERT_TRUE(third);
    EXPECT_EQ(third->token, 2);
    EXPECT_EQ(third->version, ClientLoginModule::game_version);

    // The client stays in its halfway state without any notice, since the first answer ended the
    // timeout and the second is still owed.
    m_Client->Advance(6);
    EXPECT_EQ(ClientLoginModule::Instance().handleShakeState,
              ClientLoginModule::HandleShakeState::SERVER_REPLY_CLIENT);
    EXPECT_FALSE(m_Client->Shown("UI_Connect"));
    EXPECT_FALSE(m_Client->Shown("LoginUI"));
    EXPECT_FALSE(m_Client->ClickTipsText()) << "the first answer cancelled the timeout";
}

struct RefusedHandshake {
    int32_t token;
    // Optional, so a refusal that carries no text can be sent as well as one that does.
    std::optional<std::string> strShow;
    std::string shown;
};

class SessionRefusedHandshakeTest : public SessionPeerTest,
                                    public ::testing::WithParamInterface<RefusedHandshake> {};

TEST_P(SessionRefusedHandshakeTest, RefusalShowsItsNoticeAndGoesNoFurther) {
    const RefusedHandshake& refusal = GetParam();
    m_Peer.Send(Token(refusal.token, refusal.strShow));
    // Waits for a notice to exist, not for it to have text, because token 4 without a text shows
    // an empty one.
    ASSERT_TRUE(m_Client->WaitFor([this] { return m_Client->ClickTipsText().has_value(); }));
    EXPECT_EQ(m_Client->ClickTipsText(), refusal.shown);
    EXPECT_FALSE(m_Client->Shown("UI_Connect"));

    m_Client->Advance(5);
    EXPECT_FALSE(m_Client->Shown("LoginUI"));
    EXPECT_EQ(m_Client->ClickTipsTexts(), std::vector<std::string>{refusal.shown})
        << "no timeout notice follows";
}

// Token 4 shows the server's text, or an empty notice if there is none. Token 5 comes with a text
// that must be ignored, and 42 gets the same fixed text as 5, 6 and 7.
INSTANTIATE_TEST_SUITE_P(
    Tokens, SessionRefusedHandshakeTest,
    ::testing::Values(RefusedHandshake{4, "服务器维护中，请稍后再来", "服务器维护中，请稍后再来"},
                      RefusedHandshake{4, std::nullopt, ""}, RefusedHandshake{5, "ignored", HandshakeFailed},
                      RefusedHandshake{6, std::nullopt, HandshakeFailed},
                      RefusedHandshake{7, std::nullopt, HandshakeFailed},
                      RefusedHandshake{42, std::nullopt, HandshakeFailed}));

TEST(SessionRefusedConnectionTest, RefusedConnectionShowsItsNoticeWithRetryAndQuit) {
    uint16_t closedPort = 0;
    {
        // The server takes a port and gives it up at the end of this block, which leaves a port
        // number with no listener behind it.
        SocketTestServer nobody;
        closedPort = nobody.Port();
    }
    engine::test::TemporaryFolder folder;
    SessionHarness client(closedPort, folder.Path());
    CapturedLog log;
    client.Start();
    // Read straight after Start with no wait, so the refused connect must have raised its notice
    // before Start returns.
    EXPECT_EQ(client.LostNoticeText(), "无法连接服务器a ");
    EXPECT_FALSE(client.Shown("UI_Connect"));
    EXPECT_FALSE(log.Texts(LogLevel::Error).empty()) << "the failure is logged";

    client.Advance(4.125f);
    EXPECT_TRUE(client.ClickTipsTexts().empty()) << "no timeout notice follows a refused connect";
    ASSERT_TRUE(client.Click("UI_ConnectLost/BtnReconnect"));
    EXPECT_EQ(client.LostNoticeText(), "无法连接服务器a ") << "still nobody there";
    ASSERT_TRUE(client.Click("UI_ConnectLost/BtnQuit"));
    EXPECT_TRUE(client.Exited());
}
