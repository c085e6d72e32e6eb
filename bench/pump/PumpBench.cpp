// The client's pump: one Update over a full receive queue, as after a burst from the server. Every
// envelope goes through the registry to its handler and is freed. The real case: the messages a
// battle sends, made by a real engine on the game's tables, framed, and decoded on a thread of
// their own as the receive worker does. Beside it the floor: the smallest record, made on the
// main thread, with one trivial handler.
#include "FigureReporter.h"
#include "RealBattle.h"
#include "base/TSingleton.h"
#include "net/proto/NetMsgDataPool.h"
#include "net/proto/NetUtilcs.h"
#include "net/proto/ProtoRecords.h"
#include "net/socket/NetMsg.h"
#include "net/socket/SocketClint.h"
#include "support/SocketTestServer.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <semaphore>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int64_t kEnvelopes = 10000;
constexpr double kGoalMicroseconds = 2000;

using Frame = std::vector<uint8_t>;

std::unique_ptr<NetMsgData> LoginEnvelope(int32_t idInfo) {
    auto reply = std::make_unique<Login_S2C>();
    reply->code = 1;
    reply->id_info = idInfo;
    return NetMsgDataPool::GetMsgData(static_cast<uint16_t>(ProtoDefine::Login_S2C), std::move(reply), 28);
}

// The frames of whole battles, in the order the engine sent them, until there are count of them;
// with onlyRounds, the round messages alone (the heaviest of them).
std::vector<Frame> BattleFrames(int64_t count, bool onlyRounds, std::set<ProtoDefine>& ids) {
    RealBattle battle(SB_DATA_DIR);
    std::vector<Frame> frames;
    while (battle.Loaded() && static_cast<int64_t>(frames.size()) < count) {
        for (const BattleMessage& message : battle.PlayRound()) {
            if (static_cast<int64_t>(frames.size()) == count)
                break;
            if (onlyRounds && message.id != ProtoDefine::RoundInfo_S2C)
                continue;
            ids.insert(message.id);
            frames.push_back(NetUtilcs::PackNetMsg(
                NetMsgData(static_cast<uint16_t>(message.id), message.record->Clone(), 0)));
        }
    }
    return frames;
}

// A long-lived thread that decodes the frames into the client's receive queue on each request, as
// the receive worker does: records are made on a thread other than the one that frees them.
class Receiver {
public:
    explicit Receiver(const std::vector<Frame>& frames) : m_Frames(frames), m_Thread([this] { Run(); }) {}
    ~Receiver() {
        m_Stop = true;
        m_Go.release();
        m_Thread.join();
    }
    void DecodeAll() {
        m_Go.release();
        m_Done.acquire();
    }

private:
    void Run() {
        for (;;) {
            m_Go.acquire();
            if (m_Stop)
                return;
            for (const Frame& frame : m_Frames)
                SocketClint::Instance().QueueReceived(NetUtilcs::UnpackNetMsg(frame));
            m_Done.release();
        }
    }

    const std::vector<Frame>& m_Frames;
    std::binary_semaphore m_Go{0};
    std::binary_semaphore m_Done{0};
    std::atomic<bool> m_Stop = false;
    std::thread m_Thread;
};

class ConnectedClient {
public:
    ConnectedClient() {
        SocketClint::Instance().Connect("127.0.0.1", m_Server.Port());
        m_Connected = SocketClint::Instance().IsRunning() && m_Server.Accept();
    }
    ~ConnectedClient() {
        NetMsg::Reset();
        TSingletons::DisposeAll();
    }
    bool Connected() const { return m_Connected; }

private:
    SocketTestServer m_Server;
    bool m_Connected = false;
};

void Report(benchmark::State& state, int64_t handled) {
    const int64_t count = state.range(0);
    if (handled != count * static_cast<int64_t>(state.iterations()))
        state.SkipWithError("the pump left envelopes behind");
    state.SetItemsProcessed(count * static_cast<int64_t>(state.iterations()));
    state.counters["per_envelope"] =
        benchmark::Counter(static_cast<double>(count * state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void PumpBattleMessages(benchmark::State& state, bool onlyRounds) {
    ConnectedClient connection;
    if (!connection.Connected()) {
        state.SkipWithError("no loopback connection");
        return;
    }
    std::set<ProtoDefine> ids;
    const std::vector<Frame> frames = BattleFrames(state.range(0), onlyRounds, ids);
    if (static_cast<int64_t>(frames.size()) != state.range(0)) {
        state.SkipWithError("the tables of " SB_DATA_DIR " did not load");
        return;
    }
    // Each handler reads its record, as the session modules do.
    int64_t handled = 0;
    for (const ProtoDefine id : ids) {
        NetMsg::ListenerMsg(id, &handled, [&handled](IProtoRecord* record) {
            handled += record != nullptr && !record->TypeName().empty();
        });
    }
    SocketClint& client = SocketClint::Instance();
    Receiver receiver(frames);
    double receiveSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        receiver.DecodeAll();
        receiveSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.ResumeTiming();
        client.Update();
    }
    Report(state, handled);
    // The receiving thread's share, untimed above: decoding these frames and freeing the last batch.
    state.counters["receive_us"] = receiveSeconds * 1e6 / static_cast<double>(state.iterations());
}

void BM_PumpBattleMessageMix(benchmark::State& state) {
    PumpBattleMessages(state, false);
}
BENCHMARK(BM_PumpBattleMessageMix)->Arg(kEnvelopes)->Unit(benchmark::kMicrosecond);

void BM_PumpRoundInfoOnly(benchmark::State& state) {
    PumpBattleMessages(state, true);
}
BENCHMARK(BM_PumpRoundInfoOnly)->Arg(kEnvelopes)->Unit(benchmark::kMicrosecond);

void BM_PumpSmallestRecordFloor(benchmark::State& state) {
    ConnectedClient connection;
    if (!connection.Connected()) {
        state.SkipWithError("no loopback connection");
        return;
    }
    int64_t handled = 0;
    NetMsg::ListenerMsg(ProtoDefine::Login_S2C, &handled, [&handled](IProtoRecord* record) {
        handled += RecordCast<Login_S2C>(record)->id_info;
    });
    SocketClint& client = SocketClint::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        for (int64_t i = 0; i < state.range(0); ++i)
            client.QueueReceived(LoginEnvelope(1));
        state.ResumeTiming();
        client.Update();
    }
    Report(state, handled);
}
BENCHMARK(BM_PumpSmallestRecordFloor)->Arg(kEnvelopes)->Unit(benchmark::kMicrosecond);

void PrintAgainstGoal(const FigureReporter& reporter) {
    // Names of the form "BM_Name/10000", built by appending (GCC 12 at -O3 misreads "a" + text).
    const auto named = [](const char* name) {
        std::string text = name;
        text += '/';
        text += std::to_string(kEnvelopes);
        return text;
    };
    const double floor = reporter.Nanoseconds(named("BM_PumpSmallestRecordFloor")) / 1000;
    std::printf("\n");
    for (const char* name : {"BM_PumpBattleMessageMix", "BM_PumpRoundInfoOnly"}) {
        const double micros = reporter.Nanoseconds(named(name)) / 1000;
        if (micros > 0 && floor > 0)
            std::printf("%-24s %7.0f us for %lld envelopes, %.1f x the floor (%.0f us); goal < %.0f us: %s\n",
                        name + 3, micros, static_cast<long long>(kEnvelopes), micros / floor, floor,
                        kGoalMicroseconds, micros < kGoalMicroseconds ? "met" : "MISS");
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintAgainstGoal(reporter);
    benchmark::Shutdown();
    return 0;
}
