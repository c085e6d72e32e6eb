// The sockets' loop on real loopback connections, with the test's thread as the game loop: what
// several peers send reaches the game in each peer's order, decoded; what the game sends (from
// its own thread) leaves in its order; closes travel both ways.
#include "server/net/NetLoop.h"
#include "TestClient.h"
#include "net/proto/NetUtilcs.h"
#include "server/core/ManualClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <thread>

namespace server {
namespace {

template <class Record> std::vector<uint8_t> Pack(std::unique_ptr<Record> record) {
    return NetUtilcs::PackNetMsg(NetMsgData(static_cast<uint16_t>(Record::Id), std::move(record), 0));
}

std::vector<uint8_t> Beat(int32_t idInfo) {
    auto beat = std::make_unique<HeartBeat_C2S>();
    beat->id_info = idInfo;
    return Pack(std::move(beat));
}

// A frame of about 2 KiB that names its place.
std::vector<uint8_t> Large(int32_t place) {
    auto record = std::make_unique<Login_C2S>();
    record->account = std::string(2000, 'x');
    record->password = std::to_string(place);
    return Pack(std::move(record));
}

std::vector<uint8_t> Answer(int32_t code) {
    auto answer = std::make_unique<HeartBeat_S2C>();
    answer->code = code;
    return Pack(std::move(answer));
}

class NetLoopTest : public ::testing::Test {
protected:
    NetLoopTest() { m_Net.Start(); }

    // Runs the game side until `done` holds; false after a few seconds without it.
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            m_Game.run_one_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    size_t Count(NetEvent::Kind kind) const {
        return static_cast<size_t>(
            std::ranges::count_if(m_Events, [kind](const NetEvent& event) { return event.kind == kind; }));
    }

    // The session id each open connection has, in the order they were opened.
    std::vector<uint64_t> Opened() const {
        std::vector<uint64_t> ids;
        for (const NetEvent& event : m_Events)
            if (event.kind == NetEvent::Kind::Opened)
                ids.push_back(event.session);
        return ids;
    }

    asio::io_context m_Game;
    asio::executor_work_guard<asio::io_context::executor_type> m_Waiting = asio::make_work_guard(m_Game);
    std::vector<NetEvent> m_Events;
    Mailbox<NetEvent> m_FromNet{m_Game, [this](std::vector<NetEvent>& batch) {
                                    for (NetEvent& event : batch)
                                        m_Events.push_back(std::move(event));
                                }};
    ManualClock m_Clock;
    NetLoop m_Net{NetLoopParts{"127.0.0.1", 0,
                               SessionLimits{std::chrono::seconds(30), std::chrono::seconds(60),
                                             std::chrono::seconds(5), 1000, 64 << 20},
                               m_Clock, 16, 16, 1 << 20, m_FromNet}};
};

TEST_F(NetLoopTest, EachPeersRequestsArriveDecodedAndInOrderAndItsFramesLeaveInOrder) {
    constexpr int kPeers = 4;
    constexpr int kBeats = 150;
    std::vector<std::unique_ptr<TestClient>> peers;
    for (int i = 0; i < kPeers; ++i)
        peers.push_back(std::make_unique<TestClient>(m_Net.Port()));
    ASSERT_TRUE(RunUntil([&] { return Opened().size() == kPeers; }));
    // The peers write at once, each in pieces that cut frames in two.
    std::vector<std::thread> writers;
    for (int i = 0; i < kPeers; ++i)
        writers.emplace_back([&peers, i] {
            std::vector<uint8_t> bytes;
            for (int beat = 0; beat < kBeats; ++beat) {
                std::vector<uint8_t> frame = Beat(i * 1000 + beat);
                bytes.insert(bytes.end(), frame.begin(), frame.end());
            }
            for (size_t at = 0; at < bytes.size(); at += 7)
                peers[i]->SendRaw(std::span(bytes).subspan(at, std::min<size_t>(7, bytes.size() - at)));
        });
    for (std::thread& writer : writers)
        writer.join();
    ASSERT_TRUE(RunUntil([&] { return Count(NetEvent::Kind::Request) == kPeers * kBeats; }));

    const std::vector<uint64_t> ids = Opened();
    std::map<uint64_t, std::vector<int32_t>> received;
    for (NetEvent& event : m_Events) {
        if (event.kind != NetEvent::Kind::Request)
            continue;
        ASSERT_EQ(event.request.id, static_cast<uint16_t>(HeartBeat_C2S::Id));
        ASSERT_FALSE(event.request.malformed);
        auto* beat = RecordCast<HeartBeat_C2S>(event.request.record.get());
        ASSERT_NE(beat, nullptr);
        received[event.session].push_back(beat->id_info);
    }
    for (int i = 0; i < kPeers; ++i) {
        const uint64_t id = ids[static_cast<size_t>(i)];
        ASSERT_EQ(received[id].size(), size_t{kBeats});
        for (int beat = 0; beat < kBeats; ++beat)
            ASSERT_EQ(received[id][static_cast<size_t>(beat)], i * 1000 + beat) << "peer " << i;
    }

    // Each answer as its own command, from the game's thread, the peers' interleaved.
    for (int beat = 0; beat < kBeats; ++beat)
        for (int i = 0; i < kPeers; ++i)
            m_Net.Command({NetCommand::Kind::Send, ids[static_cast<size_t>(i)], {Answer(i * 1000 + beat)}});
    for (int i = 0; i < kPeers; ++i)
        for (int beat = 0; beat < kBeats; ++beat) {
            auto answer = peers[static_cast<size_t>(i)]->Expect<HeartBeat_S2C>();
            ASSERT_TRUE(answer);
            ASSERT_EQ(answer->code, i * 1000 + beat);
        }
}

TEST_F(NetLoopTest, AFlushingCloseWritesEverythingQueuedFirst) {
    TestClient peer(m_Net.Port());
    ASSERT_TRUE(RunUntil([&] { return Opened().size() == 1; }));
    const uint64_t id = Opened().front();
    // 6 MB: more than the peer's window takes, so that part of it waits on the sockets' loop
    // while more commands come.
    constexpr int kFrames = 3000;
    for (int i = 0; i < kFrames; i += 100) {
        std::vector<std::vector<uint8_t>> frames;
        for (int j = i; j < i + 100; ++j)
            frames.push_back(Large(j));
        m_Net.Command({NetCommand::Kind::Send, id, std::move(frames)});
    }
    m_Net.Command({NetCommand::Kind::CloseAfterFlush, id, {}});
    for (int i = 0; i < kFrames; ++i) {
        auto frame = peer.Expect<Login_C2S>();
        ASSERT_TRUE(frame);
        ASSERT_EQ(frame->password, std::to_string(i));
    }
    EXPECT_TRUE(peer.WaitForClose());
}

TEST_F(NetLoopTest, APeersCloseReachesTheGameAndTheGamesCloseDropsTheSocket) {
    auto leaving = std::make_unique<TestClient>(m_Net.Port());
    ASSERT_TRUE(RunUntil([&] { return Opened().size() == 1; }));
    TestClient dropped(m_Net.Port());
    ASSERT_TRUE(RunUntil([&] { return Opened().size() == 2; }));
    const std::vector<uint64_t> ids = Opened();

    leaving.reset();
    ASSERT_TRUE(RunUntil([&] { return Count(NetEvent::Kind::Closed) == 1; }));
    EXPECT_EQ(m_Events.back().session, ids[0]);

    m_Net.Command({NetCommand::Kind::Close, ids[1], {}});
    m_Net.Command({NetCommand::Kind::Send, ids[1], {Answer(1)}});
    EXPECT_EQ(dropped.Receive(), nullptr) << "nothing is written after the close";
    // The game closed it and knows: no event comes back for it, and the flood rule still works
    // for the connections that stand.
    TestClient flooding(m_Net.Port());
    ASSERT_TRUE(RunUntil([&] { return Opened().size() == 3; }));
    std::vector<uint8_t> burst;
    for (int i = 0; i < 1001; ++i) {
        std::vector<uint8_t> frame = Beat(i);
        burst.insert(burst.end(), frame.begin(), frame.end());
    }
    flooding.SendRaw(burst);
    EXPECT_TRUE(flooding.WaitForClose());
    ASSERT_TRUE(RunUntil([&] { return Count(NetEvent::Kind::Closed) == 2; }));
    EXPECT_EQ(m_Events.back().session, Opened()[2]);
    EXPECT_EQ(Count(NetEvent::Kind::Request), 1000u) << "the frame past the limit is not handed on";
}

} // namespace
} // namespace server
