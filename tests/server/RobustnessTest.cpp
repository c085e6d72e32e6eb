#include "ServerFixture.h"

#include "net/NetUtilcs.h"

#include <random>

namespace {

class RobustnessTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        StartServer();
    }
};

std::vector<uint8_t> Frame(uint16_t id, std::vector<uint8_t> payload) {
    std::vector<uint8_t> frame = {static_cast<uint8_t>(payload.size() & 0xff),
                                  static_cast<uint8_t>(payload.size() >> 8), static_cast<uint8_t>(id & 0xff),
                                  static_cast<uint8_t>(id >> 8)};
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

TEST_F(RobustnessTest, MalformedRequestsAreRefusedAndTheServerGoesOn) {
    struct Case {
        const char* name;
        std::vector<uint8_t> frame;
        uint16_t answerId; // 0xffff: no answer expected
    };
    const Case cases[] = {
        // Login_C2S whose account entry claims 200 bytes that are not there.
        {"entry longer than the payload", Frame(3, {0, 3, 200, 'a', 'b', 'c', 'd'}), 4},
        // Login_C2S with an int where the account string belongs.
        {"entry of the wrong kind", Frame(3, {0, 1, 4, 1, 0, 0, 0}), 4},
        // Login_C2S with a property index beyond its two properties.
        {"index beyond the record", Frame(3, {9, 3, 1, 'x'}), 4},
        // Login_C2S with a negative long length.
        {"negative long length", Frame(3, {0, 3, 0, 0xff, 0xff, 0xff, 0xff, 'x'}), 4},
        // Register_C2S whose UserData holds garbage.
        {"garbage nested record", Frame(1, {0, 14, 6, 7, 7, 7, 7, 7, 7}), 2},
        {"unknown id", Frame(5, {1, 2, 3, 4}), 0xffff},
        {"server-only id", Frame(2, {0, 1, 4, 1, 0, 0, 0}), 0xffff},
        {"empty handshake", Frame(0, {}), 0},
    };
    auto client = Connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client->SendRaw(c.frame);
        if (c.answerId == 0xffff)
            continue;
        auto answer = client->Receive();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->ProtoId, c.answerId);
    }

    // Random bytes, a frame cut short, then the peer goes away mid-frame.
    std::mt19937 random(7);
    std::vector<uint8_t> noise(20000);
    for (uint8_t& byte : noise)
        byte = static_cast<uint8_t>(random());
    auto noisy = Connect();
    noisy->SendRaw(noise);
    noisy->SendRaw(Frame(3, std::vector<uint8_t>(60000, 0x41)));
    auto cut = Connect();
    std::vector<uint8_t> half = Frame(1, std::vector<uint8_t>(1000, 3));
    half.resize(500);
    cut->SendRaw(half);
    cut.reset();
    noisy.reset();

    auto fresh = Connect();
    int32_t id = fresh->Enter("survivor", "pw12");
    EXPECT_GT(id, 0);
    EXPECT_EQ(fresh->CreateRole(id, "Survivor", 21), 1);
    EXPECT_TRUE(RoleState::Read(*fresh));
}

TEST_F(RobustnessTest, EveryRequestIdWithGarbageStillLeavesALoginPossible) {
    auto client = Connect();
    int32_t id = client->Enter("fuzzed", "pw1");
    std::mt19937 random(11);
    for (uint16_t requestId = 0; requestId < 4000; ++requestId) {
        std::vector<uint8_t> payload(random() % 40);
        for (uint8_t& byte : payload)
            byte = static_cast<uint8_t>(random());
        client->SendRaw(Frame(requestId, payload));
        if (requestId % 150 == 149)
            m_Clock.Advance(std::chrono::seconds(1)); // stay under the flood limit
    }
    HeartBeat_C2S beat;
    beat.id_info = id;
    client->Send(beat);
    // Whatever came back, the heartbeat answer arrives after it.
    bool answered = false;
    while (auto message = client->Receive()) {
        if (message->ProtoId == static_cast<uint16_t>(ProtoDefine::HeartBeat_S2C)) {
            answered = true;
            break;
        }
    }
    EXPECT_TRUE(answered);

    auto fresh = Connect();
    fresh->Handshake();
    EXPECT_EQ(fresh->Login("fuzzed", "pw1").code, 1);
}

class ConnectionLimitsTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        StartServer();
    }

    // True when the session still answers a handshake.
    static bool Answers(TestClient& client) {
        Handshake hand1;
        hand1.version = 5;
        client.Send(hand1);
        return client.Receive() != nullptr;
    }
};

TEST_F(ConnectionLimitsTest, ASessionWithoutFramesFor30SecondsIsClosed) {
    auto client = Connect();
    AdvanceAndCheck(std::chrono::seconds(29));
    ASSERT_TRUE(Answers(*client));
    AdvanceAndCheck(std::chrono::seconds(29)); // 29 s since that frame
    ASSERT_TRUE(Answers(*client));
    AdvanceAndCheck(std::chrono::seconds(30));
    EXPECT_TRUE(client->WaitForClose());
}

TEST_F(ConnectionLimitsTest, AFloodingConnectionIsClosed) {
    auto steady = Connect();
    std::vector<uint8_t> burst;
    Handshake hand1;
    hand1.token = 7; // answered with error_other each time
    hand1.version = 5;
    for (int i = 0; i < 200; ++i) {
        std::vector<uint8_t> frame =
            NetUtilcs::PackNetMsg(NetMsgData(0, std::make_unique<Handshake>(hand1), 0));
        burst.insert(burst.end(), frame.begin(), frame.end());
    }
    steady->SendRaw(burst);
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(steady->Expect<Handshake>()) << i;
    m_Clock.Advance(std::chrono::seconds(1));
    steady->SendRaw(burst);
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(steady->Expect<Handshake>()) << i;

    auto flood = Connect();
    flood->SendRaw(burst);
    flood->SendRaw(burst);
    EXPECT_TRUE(flood->WaitForClose());
    m_Clock.Advance(std::chrono::seconds(1));
    EXPECT_TRUE(Answers(*steady));
}

TEST_F(ConnectionLimitsTest, AFrameDribbledForMoreThanFiveSecondsIsClosed) {
    Handshake hand1;
    hand1.version = 5;
    std::vector<uint8_t> frame = NetUtilcs::PackNetMsg(NetMsgData(0, std::make_unique<Handshake>(hand1), 0));
    // A whole frame with the start of the next in one write: once the first is answered, the
    // server holds the partial one.
    auto frameAndStart = [&] {
        std::vector<uint8_t> bytes = frame;
        bytes.insert(bytes.end(), frame.begin(), frame.begin() + 2);
        return bytes;
    };
    auto slow = Connect();
    slow->SendRaw(frameAndStart());
    ASSERT_TRUE(slow->Expect<Handshake>());
    AdvanceAndCheck(std::chrono::seconds(4));
    slow->SendRaw(std::span(frame).subspan(2));
    ASSERT_TRUE(slow->Expect<Handshake>()) << "closed after 4 s";

    slow->SendRaw(frameAndStart());
    ASSERT_TRUE(slow->Expect<Handshake>());
    AdvanceAndCheck(std::chrono::seconds(6));
    EXPECT_TRUE(slow->WaitForClose());
}

} // namespace
