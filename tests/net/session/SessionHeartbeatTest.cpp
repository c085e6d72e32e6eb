/*
 * Checks how the client uses heartbeats to tell whether its server is still there. A logged-in
 * client sends one every two seconds and counts it in num_heartBeat, and a successful answer sets
 * the count back to 0. After two beats without such an answer, the third tick gives up the
 * connection and shows the lost notice instead of sending. The tests drive time by hand in steps
 * of that period, and wait for an answer before moving on where the count must be reset first.
 */
#include "app/GameManager.h"
#include "base/Log.h"
#include "config/JsonModule.h"
#include "net/socket/NetMsg.h"
#include "net/socket/SocketClint.h"
#include "support/SessionFixture.h"
#include "support/SessionPeerFixture.h"

#include <gtest/gtest.h>

namespace {

std::string HeartBeatLostText() {
    return JsonModule::Instance()->GetLanguageStrById(80123);
}

HeartBeat_S2C Answer(int32_t code) {
    HeartBeat_S2C answer;
    answer.code = code;
    return answer;
}

// Counts the heartbeat answers the client dispatches.
class SessionHeartbeatTest : public SessionFixture {
protected:
    void ListenToAnswers() {
        // Listens beside the client's own handling, so the tests can count answers without
        // replacing what resets the heartbeat count.
        NetMsg::ListenerMsg(ProtoDefine::HeartBeat_S2C, this, [this](IProtoRecord*) { ++m_Answers; });
    }
    int m_Answers = 0;
};

} // namespace

TEST_F(SessionHeartbeatTest, LoggedInClientBeatsEveryTwoSecondsAndStaysConnected) {
    StartClient();
    EnterAsNewUser("beater", "beat1");
    ListenToAnswers();
    for (int beat = 1; beat <= 10; ++beat) {
        Client().Advance(2);
        // Without this wait the next two seconds could pass before the answer is handled, and the
        // count would climb although the server answers.
        ASSERT_TRUE(Client().WaitFor([&] { return m_Answers == beat; })) << "beat " << beat;
        EXPECT_EQ(GameManager::Instance()->num_heartBeat, 0);
    }
    EXPECT_TRUE(SocketClint::Instance().IsRunning());
    EXPECT_FALSE(Client().ClickTipsText());
}

TEST_F(SessionPeerTest, ServerThatStopsAnsweringHeartbeatsRaisesTheNoticeOnTheThirdTick) {
    LogIn(1);
    for (int beat = 1; beat <= 2; ++beat) {
        m_Client->Advance(2);
        std::optional<HeartBeat_C2S> sent = m_Peer.Expect<HeartBeat_C2S>();
        ASSERT_TRUE(sent) << "beat " << beat;
        EXPECT_EQ(sent->id_info, RoleId);
        EXPECT_FALSE(m_Client->ClickTipsText());
    }
    // Beats went out at 2 and 4 seconds. This third tick, at 6, finds both unanswered.
    m_Client->Advance(2);
    // Makes sure the language table has this text, so the comparison after it is against a real
    // message.
    ASSERT_FALSE(HeartBeatLostText().empty());
    EXPECT_EQ(m_Client->LostNoticeText(), HeartBeatLostText());
    EXPECT_FALSE(SocketClint::Instance().IsRunning()) << "the silent connection is given up";
    EXPECT_FALSE(m_Client->Exited());

    // Time for two more beats, which must not be sent once the notice is up.
    m_Client->Advance(4);
    EXPECT_FALSE(m_Peer.Expect<HeartBeat_C2S>()) << "the check stopped with its notice";
    ASSERT_TRUE(m_Client->Click("UI_ConnectLost/BtnQuit"));
    EXPECT_TRUE(m_Client->Exited());
}

TEST_F(SessionPeerTest, AnswerToEverySecondBeatKeepsTheSessionAlive) {
    LogIn(1);
    CapturedLog log;
    for (int beat = 1; beat <= 10; ++beat) {
        m_Client->Advance(2);
        ASSERT_TRUE(m_Peer.Expect<HeartBeat_C2S>()) << "beat " << beat;
        // The count goes 1, 2 and then back to 0 with the answer to the even beat, so the third
        // tick in a row without an answer is not reached.
        if (beat % 2 == 0) {
            m_Peer.Send(Answer(1));
            ASSERT_TRUE(m_Client->WaitFor([] { return GameManager::Instance()->num_heartBeat == 0; }));
        }
    }
    EXPECT_FALSE(m_Client->ClickTipsText());
    EXPECT_FALSE(log.Contains(LogLevel::Error, "HeartBeat_S2C 失败"));
}

TEST_F(SessionPeerTest, FailedHeartbeatAnswerIsLoggedAndDoesNotResetTheCount) {
    LogIn(1);
    CapturedLog log;
    m_Client->Advance(2);
    ASSERT_TRUE(m_Peer.Expect<HeartBeat_C2S>());
    m_Peer.Send(Answer(0));
    ASSERT_TRUE(m_Client->WaitFor([&log] { return log.Contains(LogLevel::Error, "HeartBeat_S2C 失败"); }));
    // An answer with code 0 counts as none. The beat at 2 seconds stays open, the one at 4 joins
    // it, and the tick at 6 raises the notice just as with a silent server.
    EXPECT_EQ(GameManager::Instance()->num_heartBeat, 1);
    m_Client->Advance(4);
    EXPECT_EQ(m_Client->LostNoticeText(), HeartBeatLostText());
}

TEST_F(SessionHeartbeatTest, SecondLoginElsewhereForcesTheClientOffLine) {
    StartClient();
    EnterAsNewUser("twice", "twice1");
    CapturedLog log;
    // A second connection that does its own handshake and logs in to the same account. The new
    // login succeeds and the older client is the one put off line.
    auto elsewhere = Connect();
    elsewhere->Handshake();
    EXPECT_EQ(elsewhere->Login("twice", "twice1").code, 1);

    ASSERT_TRUE(Client().WaitFor([this] { return Client().ClickTipsText().has_value(); }));
    EXPECT_EQ(Client().ClickTipsText(), "账号在其他地方登陆");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "强制下线成功"));
    EXPECT_FALSE(SocketClint::Instance().IsRunning());

    ASSERT_TRUE(Client().Click("Item_ClickTips/BtnClose"));
    EXPECT_TRUE(Client().Exited());
}

TEST_F(SessionHeartbeatTest, ServerShutdownIsNoticedThroughTheHeartbeat) {
    StartClient();
    EnterAsNewUser("closing", "closing1");
    CapturedLog log;
    m_Server->RequestShutdown();
    ASSERT_TRUE(Client().WaitFor([] { return !SocketClint::Instance().IsRunning(); }));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "服务器关闭成功"));
    EXPECT_FALSE(Client().ClickTipsText()) << "no notice at once";

    // Three periods of two seconds and a little over, so the third tick has surely run. The
    // stopped connection itself raised no notice, which leaves that to the heartbeat check.
    Client().Advance(6.125f);
    EXPECT_EQ(Client().LostNoticeText(), HeartBeatLostText());
}
