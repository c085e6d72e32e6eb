/*
 * Runs the socket client against a test server on the loopback address and compares the raw bytes
 * in both directions. Small byte helpers build frames by hand, so the client's own encoder is not
 * used to check itself. Outgoing messages go through NetMsg and are read back at the server;
 * incoming frames are taken in by the client's receive worker and reach the registered handlers
 * when the test calls Update. Client, handlers and hooks are process-wide, so the fixture resets
 * them before and after each test.
 */
#include "net/socket/SocketClint.h"
#include "base/Log.h"
#include "base/TSingleton.h"
#include "net/proto/NetMsgDataPool.h"
#include "net/proto/NetUtilcs.h"
#include "net/proto/ProtoRecords.h"
#include "net/socket/NetMsg.h"
#include "support/SocketTestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes operator+(Bytes left, const Bytes& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

// The byte at the end position is left out, so slices 0 to n and n to size join up to the whole
// again. Nothing checks the bounds.
Bytes Slice(const Bytes& bytes, size_t from, size_t to) {
    return Bytes(bytes.begin() + from, bytes.begin() + to);
}

// Low byte first; anything above 16 bits is dropped. 3014 is 0x0BC6 and gives C6 0B.
Bytes U16(uint32_t value) {
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
}

// The size counts the payload alone, not the four header bytes, so an empty payload still makes a
// frame of four bytes.
Bytes Frame(ProtoDefine id, const Bytes& payload) {
    return U16(static_cast<uint32_t>(payload.size())) + U16(static_cast<uint16_t>(id)) + payload;
}

// Field index, type 1, length 4, then the value low byte first: seven bytes in all. The shifts
// work on the unsigned value, so -1 becomes FF FF FF FF.
Bytes IntEntry(uint8_t index, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    return {index,
            1,
            4,
            static_cast<uint8_t>(v),
            static_cast<uint8_t>(v >> 8),
            static_cast<uint8_t>(v >> 16),
            static_cast<uint8_t>(v >> 24)};
}

// Up to 254 bytes the length takes one byte. From 255 on that byte is 0 and the length follows in
// two bytes plus two zero bytes, so 3000 is written 00 B8 0B 00 00. The text must stay below 65536
// bytes, or U16 would cut its length.
Bytes StringEntry(uint8_t index, const std::string& text) {
    Bytes entry = {index, 3};
    if (text.size() < 255)
        entry.push_back(static_cast<uint8_t>(text.size()));
    else
        entry = entry + Bytes{0} + U16(static_cast<uint32_t>(text.size())) + U16(0);
    return entry + Bytes(text.begin(), text.end());
}

// Four int fields of 7 bytes and the 4-byte header make 32 bytes. Handlers see the fixed last two
// fields as userState 1 and id_fight -1.
Bytes LoginReply(int32_t code, int32_t idInfo) {
    return Frame(ProtoDefine::Login_S2C,
                 IntEntry(0, code) + IntEntry(1, idInfo) + IntEntry(2, 1) + IntEntry(3, -1));
}

// Handshake with token 0 (hand1) and version 5.
const Bytes kFirstHandshake = {0x0E, 0x00, 0x00, 0x00, 0x00, 0x01, 0x04, 0x00, 0x00,
                               0x00, 0x00, 0x01, 0x01, 0x04, 0x05, 0x00, 0x00, 0x00};

constexpr const char* kShortLengthError = "Error, reader.ReadUInt16()错误";

class SocketClintTest : public testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

    // Disposing the singletons makes the next Client() call build a new client. The handlers have
    // to go too, because they point at the fixture or at locals of a finished test. An empty
    // notice hook brings back the default, which writes the notice to the log.
    static void ResetAll() {
        TSingletons::DisposeAll();
        NetMsg::Reset();
        SocketClint::SetNoticeHook({});
        SocketClint::SetConnectedHook(SendFirstHandshake);
    }

    // What the login module sends on connecting, which sits above the socket.
    static void SendFirstHandshake() {
        auto record = std::make_unique<Handshake>();
        record->token = static_cast<int32_t>(NetUtilcs::HandleShakeType::hand1);
        record->version = 5;
        NetMsg::SendMsg(Handshake::Id, std::move(record));
    }

    static SocketClint& Client() { return SocketClint::Instance(); }

    // Reading the 18 handshake bytes here means later reads see just what the test itself sent. A
    // failed ASSERT returns from this helper alone; the calling test goes on with the failure
    // recorded.
    void ConnectAndTakeFirstHandshake() {
        Client().Connect("127.0.0.1", server.Port());
        ASSERT_TRUE(Client().IsRunning());
        ASSERT_TRUE(server.Accept());
        ASSERT_EQ(server.Read(kFirstHandshake.size()), kFirstHandshake);
    }

    // A reply of the wrong type or without a record is noted as -999, which no test sends, so it
    // shows up in the comparison instead of vanishing.
    void RecordLoginReplies() {
        NetMsg::ListenerMsg(ProtoDefine::Login_S2C, this, [this](IProtoRecord* record) {
            const Login_S2C* reply = RecordCast<Login_S2C>(record);
            logins.push_back(reply ? reply->id_info : -999);
            loginPumps.push_back(pumps);
        });
    }

    // Pumps as the frame loop does until the condition holds or the bound passes.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + SocketTestServer::kBound;
        while (std::chrono::steady_clock::now() < deadline) {
            // Counted before Update, so a handler called from it notes the number of the pump it
            // runs in.
            ++pumps;
            Client().Update();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    SocketTestServer server;
    CapturedLog log;
    int pumps = 0;
    std::vector<int32_t> logins;
    std::vector<int> loginPumps;
};

TEST_F(SocketClintTest, ConnectSendsTheFirstHandshakeAndThenQueuedMessagesInOrder) {
    ConnectAndTakeFirstHandshake();
    auto beat = std::make_unique<HeartBeat_C2S>();
    beat->id_info = 7;
    NetMsg::SendMsg(ProtoDefine::HeartBeat_C2S, std::move(beat));
    auto login = std::make_unique<Login_C2S>();
    login->account = "ab";
    login->password = "";
    NetMsg::SendMsg(ProtoDefine::Login_C2S, std::move(login));

    // 07 00 is the payload size and 65 00 the id 101, then field 0 holds 7. The login payload is 5
    // bytes because the empty password is not written at all; only field 0 with the text ab is
    // there.
    const Bytes expected = Bytes{0x07, 0x00, 0x65, 0x00, 0x00, 0x01, 0x04, 0x07, 0x00, 0x00, 0x00} +
                           Bytes{0x05, 0x00, 0x03, 0x00, 0x00, 0x03, 0x02, 0x61, 0x62};
    EXPECT_EQ(server.Read(expected.size()), expected);
}

TEST_F(SocketClintTest, ManyFramesBothWaysArriveWholeAndInOrder) {
    RecordLoginReplies();
    ConnectAndTakeFirstHandshake();
    constexpr int32_t kCount = 2000;

    // Frames of 32 bytes in one burst straddle every 1024-byte read boundary.
    Bytes burst;
    for (int32_t i = 0; i < kCount; ++i) {
        const Bytes reply = LoginReply(1, i);
        burst.insert(burst.end(), reply.begin(), reply.end());
    }
    server.Send(burst);
    // Nothing has been pumped yet, so 64000 incoming and 22000 outgoing bytes are in flight
    // together.
    for (int32_t i = 0; i < kCount; ++i) {
        auto beat = std::make_unique<HeartBeat_C2S>();
        beat->id_info = i;
        NetMsg::SendMsg(ProtoDefine::HeartBeat_C2S, std::move(beat));
    }

    ASSERT_TRUE(PumpUntil([this] { return logins.size() == kCount; }));
    std::vector<int32_t> expected(kCount);
    for (int32_t i = 0; i < kCount; ++i)
        expected[i] = i;
    EXPECT_EQ(logins, expected);

    const Bytes written = server.Read(11 * kCount);
    // A heartbeat is 4 header bytes and one 7-byte field, so frame i starts at 11 * i. The size is
    // asserted first because the slices would run past the end of a short read.
    ASSERT_EQ(written.size(), 11u * kCount);
    for (int32_t i = 0; i < kCount; ++i) {
        const Bytes frame = Slice(written, 11 * i, 11 * (i + 1));
        ASSERT_EQ(frame, Frame(ProtoDefine::HeartBeat_C2S, IntEntry(0, i))) << "frame " << i;
    }
}

TEST_F(SocketClintTest, SendsBeforeConnectAndAfterDisconnectAreDroppedSilently) {
    NetMsg::SendMsg(ProtoDefine::HeartBeat_C2S, std::make_unique<HeartBeat_C2S>());
    ConnectAndTakeFirstHandshake();

    Client().Disconnect();
    EXPECT_FALSE(Client().IsRunning());
    EXPECT_FALSE(Client().IsReceiving());
    NetMsg::SendMsg(ProtoDefine::HeartBeat_C2S, std::make_unique<HeartBeat_C2S>());

    // Nothing but the first handshake ever reached the server, and the stream ended.
    EXPECT_EQ(server.ReadUntilClose(), Bytes{});
    EXPECT_TRUE(log.Lines().empty());
}

// The receiving side made the records, and frees them: a handled envelope waits for the next one
// queued, and goes back to the envelope pool then.
TEST_F(SocketClintTest, HandledEnvelopesAreFreedByTheReceivingSideWithItsNextEnvelope) {
    RecordLoginReplies();
    ConnectAndTakeFirstHandshake();
    auto envelope = [](int32_t idInfo) {
        auto reply = std::make_unique<Login_S2C>();
        reply->id_info = idInfo;
        return NetMsgDataPool::GetMsgData(static_cast<uint16_t>(ProtoDefine::Login_S2C), std::move(reply), 0);
    };
    // Both envelopes are made before the pool is counted, since making the second one later could
    // take one out and spoil the comparison.
    auto first = envelope(21);
    auto second = envelope(22);
    const size_t pooled = NetMsgDataPool::PooledCount();

    Client().QueueReceived(std::move(first));
    Client().Update();
    EXPECT_EQ(logins, (std::vector<int32_t>{21}));
    EXPECT_EQ(NetMsgDataPool::PooledCount(), pooled);
    Client().QueueReceived(std::move(second));
    EXPECT_EQ(NetMsgDataPool::PooledCount(), pooled + 1);
    Client().Update();
    EXPECT_EQ(logins, (std::vector<int32_t>{21, 22}));
}

TEST_F(SocketClintTest, TwoFramesOfOneReadAreDispatchedInOnePumpInOrder) {
    RecordLoginReplies();
    ConnectAndTakeFirstHandshake();
    server.Send(LoginReply(1, 11) + LoginReply(1, 12));
    ASSERT_TRUE(PumpUntil([this] { return logins.size() == 2; }));
    EXPECT_EQ(logins, (std::vector<int32_t>{11, 12}));
    // Equal pump numbers show that one Update empties the queue instead of taking a single message
    // per call.
    EXPECT_EQ(loginPumps[0], loginPumps[1]);
}

TEST_F(SocketClintTest, FrameSplitOverSeveralReadsIsDecodedOnceWhenComplete) {
    std::vector<std::string> shown;
    NetMsg::ListenerMsg(ProtoDefine::Handshake, this, [&shown](IProtoRecord* record) {
        const Handshake* handshake = RecordCast<Handshake>(record);
        shown.push_back(handshake && handshake->strShow ? *handshake->strShow : "<absent>");
    });
    RecordLoginReplies();
    ConnectAndTakeFirstHandshake();

    // Longer than one read of the client; sent in three parts, the first with a whole frame before it.
    const std::string text(3000, 'x');
    // The payload is 7 bytes of token and 3007 of text, so the frame has 3018 bytes. The first
    // part holds just the low byte of its size, the second runs up to byte 1500 and the third
    // brings the last 1518.
    const Bytes big = Frame(ProtoDefine::Handshake, IntEntry(0, 4) + StringEntry(2, text));
    server.Send(LoginReply(1, 21) + Slice(big, 0, 1));
    ASSERT_TRUE(PumpUntil([this] { return logins.size() == 1; }));
    server.Send(Slice(big, 1, 1500));
    Client().Update();
    EXPECT_TRUE(shown.empty());
    server.Send(Slice(big, 1500, big.size()));
    ASSERT_TRUE(PumpUntil([&shown] { return !shown.empty(); }));

    // A reply behind the big frame proves that reading went on exactly at its end, and the single
    // entry in shown that it was not decoded twice.
    server.Send(LoginReply(1, 22));
    ASSERT_TRUE(PumpUntil([this] { return logins.size() == 2; }));
    EXPECT_EQ(shown, std::vector<std::string>{text});
}

TEST_F(SocketClintTest, PendingHeaderBytesWaitForTheRestAndOnlyOneByteIsLogged) {
    RecordLoginReplies();
    ConnectAndTakeFirstHandshake();
    struct Case {
        size_t pending;
        int logged;
    };
    int32_t next = 100;
    // One byte is too short for the two-byte size and is logged once; two bytes hold the size and
    // three also half of the id, and those wait silently. The cases share one connection, so each
    // also depends on the one before leaving the stream aligned.
    for (const Case c : {Case{1, 1}, Case{2, 0}, Case{3, 0}}) {
        SCOPED_TRACE(c.pending);
        log.Clear();
        logins.clear();
        const Bytes second = LoginReply(1, next + 1);
        // One send, so the whole frame and the pending bytes arrive in the same read.
        server.Send(LoginReply(1, next) + Slice(second, 0, c.pending));
        ASSERT_TRUE(PumpUntil([this] { return logins.size() == 1; }));
        server.Send(Slice(second, c.pending, second.size()));
        ASSERT_TRUE(PumpUntil([this] { return logins.size() == 2; }));
        EXPECT_EQ(logins, (std::vector<int32_t>{next, next + 1}));
        EXPECT_EQ(log.Count(LogLevel::Error, kShortLengthError), c.logged);
        next += 10;
    }
}

TEST_F(SocketClintTest, EmptyFramesAndHostileFramesNeverStopTheReceiveWorker) {
    std::vector<std::string> seen;
    NetMsg::ListenerMsg(ProtoDefine::Login_S2C, this, [&seen](IProtoRecord* record) {
        const Login_S2C* reply = RecordCast<Login_S2C>(record);
        seen.push_back(reply ? std::to_string(reply->code) + "/" + std::to_string(reply->id_info) + "/" +
                                   std::to_string(reply->userState) + "/" + std::to_string(reply->id_fight)
                             : "<absent>");
    });
    NetMsg::ListenerMsg(ProtoDefine::Handshake, this, [&seen](IProtoRecord* record) {
        const Handshake* handshake = RecordCast<Handshake>(record);
        seen.push_back(handshake
                           ? "hs " + std::to_string(handshake->token) + (handshake->strShow ? " text" : "") +
                                 " " + std::to_string(handshake->listReward.size())
                           : "<absent>");
    });
    ConnectAndTakeFirstHandshake();

    // Frames without a handler must be skipped by their full size, or the next header would be
    // read out of the middle of a payload.
    const Bytes unknownId = U16(3) + U16(60000) + Bytes{1, 2, 3};
    const Bytes longestUnknown = U16(0xFFFF) + U16(60001) + Bytes(0xFFFF, 0xAB);
    const Bytes garbage = Frame(ProtoDefine::Login_S2C, Bytes{0, 99, 2, 1, 2} + IntEntry(1, 5));
    server.Send(Frame(ProtoDefine::Login_S2C, {}) + Frame(ProtoDefine::Handshake, {}) + unknownId +
                longestUnknown + garbage + LoginReply(1, 33));
    // Four of the six frames reach a handler: the two empty ones, the garbage and the last reply.
    // What the garbage decodes to is left open, so seen[2] is not compared.
    ASSERT_TRUE(PumpUntil([&seen] { return seen.size() == 4; }));
    EXPECT_EQ(seen[0], "0/0/0/0");
    EXPECT_EQ(seen[1], "hs 0 0");
    EXPECT_EQ(seen[3], "1/33/1/-1");
    EXPECT_TRUE(Client().IsReceiving());
}

TEST_F(SocketClintTest, PeerThatClosesEndsTheReceiveWorkerAndTheFirstFailedWriteStopsTheClient) {
    RecordLoginReplies();
    ConnectAndTakeFirstHandshake();
    server.Send(LoginReply(1, 41) + LoginReply(1, 42));
    server.CloseClient();

    // Both conditions are needed, because replies read before the close can still be queued when
    // the worker has ended.
    ASSERT_TRUE(PumpUntil([this] { return !Client().IsReceiving() && logins.size() == 2; }));
    EXPECT_EQ(logins, (std::vector<int32_t>{41, 42}));
    EXPECT_TRUE(Client().IsRunning());

    // A write to a closed peer can still succeed locally and fail only on a later try, so each
    // round sends another heartbeat until the client stops.
    ASSERT_TRUE(PumpUntil([] {
        NetMsg::SendMsg(ProtoDefine::HeartBeat_C2S, std::make_unique<HeartBeat_C2S>());
        return !Client().IsRunning();
    }));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "send"));
}

struct ConnectFailure {
    const char* name;
    std::string host;
    bool hooked;
    const char* error;
    std::vector<std::string> notices;
};

TEST_F(SocketClintTest, FailedConnectLogsAndNoticesAndStaysIdle) {
    uint16_t closedPort = 0;
    {
        // This server gives up its port at the end of the block, which leaves a port number where
        // nothing listens.
        SocketTestServer gone;
        closedPort = gone.Port();
    }
    const std::vector<ConnectFailure> cases = {
        {"empty host", "", true, "NetMgr.Connect host is null", {}},
        {"refused", "127.0.0.1", true, "Connection refused", {"无法连接服务器a "}},
        {"refused, default notice", "127.0.0.1", false, "Connection refused", {}},
    };
    for (const ConnectFailure& c : cases) {
        SCOPED_TRACE(c.name);
        // Also drops the hook of the previous round, which refers to that round's notices.
        ResetAll();
        log.Clear();
        std::vector<std::string> notices;
        if (c.hooked)
            SocketClint::SetNoticeHook([&notices](const std::string& text) { notices.push_back(text); });
        Client().Connect(c.host, closedPort);
        EXPECT_FALSE(Client().IsRunning());
        EXPECT_EQ(log.Count(LogLevel::Error, c.error), 1);
        EXPECT_EQ(notices, c.notices);
        EXPECT_EQ(log.Count(LogLevel::Info, "无法连接服务器a "), c.hooked ? 0 : 1);
    }
}

} // namespace
