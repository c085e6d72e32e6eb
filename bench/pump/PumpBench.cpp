#include "base/TSingleton.h"
#include "net/proto/NetMsgDataPool.h"
#include "net/proto/ProtoRecords.h"
#include "net/socket/NetMsg.h"
#include "net/socket/SocketClint.h"
#include "support/SocketTestServer.h"

#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<NetMsgData> LoginEnvelope(int32_t idInfo) {
    auto reply = std::make_unique<Login_S2C>();
    reply->code = 1;
    reply->id_info = idInfo;
    return NetMsgDataPool::GetMsgData(static_cast<uint16_t>(ProtoDefine::Login_S2C), std::move(reply), 28);
}

// One pump over a full receive queue, as after a burst from the server: every envelope goes through
// the registry to its handler and is freed.
void BM_PumpDispatchesQueuedEnvelopes(benchmark::State& state) {
    SocketTestServer server;
    SocketClint& client = SocketClint::Instance();
    client.Connect("127.0.0.1", server.Port());
    if (!client.IsRunning() || !server.Accept()) {
        state.SkipWithError("no loopback connection");
        return;
    }
    int64_t handled = 0;
    NetMsg::ListenerMsg(ProtoDefine::Login_S2C, &handled, [&handled](IProtoRecord* record) {
        handled += RecordCast<Login_S2C>(record)->id_info;
    });

    const int64_t count = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        for (int64_t i = 0; i < count; ++i)
            client.QueueReceived(LoginEnvelope(1));
        state.ResumeTiming();
        client.Update();
    }
    if (handled != count * static_cast<int64_t>(state.iterations()))
        state.SkipWithError("the pump left envelopes behind");
    state.SetItemsProcessed(count * static_cast<int64_t>(state.iterations()));
    state.counters["per_envelope"] =
        benchmark::Counter(static_cast<double>(count * state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    NetMsg::Reset();
    TSingletons::DisposeAll();
}

BENCHMARK(BM_PumpDispatchesQueuedEnvelopes)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
