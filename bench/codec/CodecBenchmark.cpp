// Encode and decode of two heavy messages, ours against protobuf, in ns per message and MB/s.
#include "BenchShapes.h"
#include "RatioReporter.h"
#include "net/proto/NetUtilcs.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

template <class T> std::vector<uint8_t> Frame(const T& record) {
    return NetUtilcs::PackNetMsg(NetMsgData(static_cast<uint16_t>(T::Id), record.Clone(), 0));
}

template <class T> void OursEncode(benchmark::State& state, const T& record) {
    const NetMsgData envelope(static_cast<uint16_t>(T::Id), record.Clone(), 0);
    size_t bytes = 0;
    for (auto _ : state) {
        auto frame = NetUtilcs::PackNetMsg(envelope);
        bytes = frame.size();
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["bytes"] = static_cast<double>(bytes);
}

template <class T> void OursDecode(benchmark::State& state, const T& record) {
    const auto frame = Frame(record);
    for (auto _ : state) {
        auto envelope = NetUtilcs::UnpackNetMsg(frame);
        benchmark::DoNotOptimize(envelope->ProtoData.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * frame.size()));
}

template <class P> void ProtobufEncode(benchmark::State& state, const P& message) {
    size_t bytes = 0;
    for (auto _ : state) {
        std::string out = message.SerializeAsString();
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["bytes"] = static_cast<double>(bytes);
}

template <class P> void ProtobufDecode(benchmark::State& state, const P& message) {
    const std::string bytes = message.SerializeAsString();
    for (auto _ : state) {
        P decoded;
        const bool parsed = decoded.ParseFromString(bytes);
        benchmark::DoNotOptimize(parsed);
        benchmark::DoNotOptimize(&decoded);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

const GetListUserMonster_S2C g_MonsterList = BenchShapes::MonsterList();
const RoundInfo_S2C g_RoundInfo = BenchShapes::RoundInfo();
const sbbench::GetListUserMonster_S2C g_ProtoMonsterList = BenchShapes::ProtoMonsterList();
const sbbench::RoundInfo_S2C g_ProtoRoundInfo = BenchShapes::ProtoRoundInfo();

void RegisterAll() {
    benchmark::RegisterBenchmark("Ours/MonsterList30/Encode", OursEncode<GetListUserMonster_S2C>,
                                 g_MonsterList);
    benchmark::RegisterBenchmark("Protobuf/MonsterList30/Encode",
                                 ProtobufEncode<sbbench::GetListUserMonster_S2C>, g_ProtoMonsterList);
    benchmark::RegisterBenchmark("Ours/MonsterList30/Decode", OursDecode<GetListUserMonster_S2C>,
                                 g_MonsterList);
    benchmark::RegisterBenchmark("Protobuf/MonsterList30/Decode",
                                 ProtobufDecode<sbbench::GetListUserMonster_S2C>, g_ProtoMonsterList);
    benchmark::RegisterBenchmark("Ours/RoundInfo/Encode", OursEncode<RoundInfo_S2C>, g_RoundInfo);
    benchmark::RegisterBenchmark("Protobuf/RoundInfo/Encode", ProtobufEncode<sbbench::RoundInfo_S2C>,
                                 g_ProtoRoundInfo);
    benchmark::RegisterBenchmark("Ours/RoundInfo/Decode", OursDecode<RoundInfo_S2C>, g_RoundInfo);
    benchmark::RegisterBenchmark("Protobuf/RoundInfo/Decode", ProtobufDecode<sbbench::RoundInfo_S2C>,
                                 g_ProtoRoundInfo);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RegisterAll();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
