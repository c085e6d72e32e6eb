// Encode and decode of two heavy messages, ours against protobuf and against a memcpy of our frame's
// bytes (the floor), in ns per message and MB/s. The shapes run interleaved and repeated by default,
// so that the machine's load falls on every case alike.
#include "BenchShapes.h"
#include "RatioReporter.h"
#include "net/proto/NetUtilcs.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Packs a record once, outside any timed loop, to give the decode and memcpy cases their input.
template <class T> std::vector<uint8_t> Frame(const T& record) {
    return NetUtilcs::PackNetMsg(NetMsgData(static_cast<uint16_t>(T::Id), record.Clone(), 0));
}

template <class T> void OursEncode(benchmark::State& state, const T& record) {
    // The envelope and its clone of the record are made before the loop, so the timing covers
    // packing and not cloning.
    const NetMsgData envelope(static_cast<uint16_t>(T::Id), record.Clone(), 0);
    size_t bytes = 0;
    for (auto _ : state) {
        // The frame is a local of the loop body, so creating and releasing it is part of each
        // measured iteration, as it is for the protobuf string.
        auto frame = NetUtilcs::PackNetMsg(envelope);
        bytes = frame.size();
        // Keeps the optimizer from dropping work whose result is otherwise unused.
        benchmark::DoNotOptimize(frame.data());
    }
    // The record does not change between iterations, so the last frame's size stands for each of
    // them. The "bytes" counter shows that size beside the protobuf one.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["bytes"] = static_cast<double>(bytes);
}

// Unpacks the same prepared frame each time. The result is dereferenced unchecked, so the frame
// must be one that unpacks, which is why it comes from Frame().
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
        // A new message per iteration makes the timing include building and destroying it. A
        // reused one would keep memory from the previous parse and look faster.
        P decoded;
        const bool parsed = decoded.ParseFromString(bytes);
        benchmark::DoNotOptimize(parsed);
        benchmark::DoNotOptimize(&decoded);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// The floor of both directions: our frame's bytes copied into a buffer of their size.
template <class T> void MemcpyFrame(benchmark::State& state, const T& record) {
    const auto frame = Frame(record);
    for (auto _ : state) {
        // The vector is allocated and zero-filled inside the loop, so the floor includes the cost
        // of obtaining an output buffer as well as the copy.
        std::vector<uint8_t> copy(frame.size());
        std::memcpy(copy.data(), frame.data(), frame.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * frame.size()));
}

// These are built before main runs, in the order written, so no benchmark pays for constructing
// its input.
const GetListUserMonster_S2C g_MonsterList = BenchShapes::MonsterList();
const RoundInfo_S2C g_RoundInfo = BenchShapes::RoundInfo();
const sbbench::GetListUserMonster_S2C g_ProtoMonsterList = BenchShapes::ProtoMonsterList();
const sbbench::RoundInfo_S2C g_ProtoRoundInfo = BenchShapes::ProtoRoundInfo();

void RegisterAll() {
    // The names are a contract with RatioReporter: it strips "Ours/" and looks up the rest behind
    // "Protobuf/" and "Memcpy/". A shape whose three names differ after the prefix is left out of
    // the ratio table. The 30 in the name is plain text and does not follow
    // BenchShapes::MonsterCount.
    benchmark::RegisterBenchmark("Ours/MonsterList30/Encode", OursEncode<GetListUserMonster_S2C>,
                                 g_MonsterList);
    benchmark::RegisterBenchmark("Protobuf/MonsterList30/Encode",
                                 ProtobufEncode<sbbench::GetListUserMonster_S2C>, g_ProtoMonsterList);
    benchmark::RegisterBenchmark("Ours/MonsterList30/Decode", OursDecode<GetListUserMonster_S2C>,
                                 g_MonsterList);
    benchmark::RegisterBenchmark("Protobuf/MonsterList30/Decode",
                                 ProtobufDecode<sbbench::GetListUserMonster_S2C>, g_ProtoMonsterList);
    // The same copy is registered under both directions because the reporter looks up a floor by
    // shape and direction together.
    benchmark::RegisterBenchmark("Memcpy/MonsterList30/Encode", MemcpyFrame<GetListUserMonster_S2C>,
                                 g_MonsterList);
    benchmark::RegisterBenchmark("Memcpy/MonsterList30/Decode", MemcpyFrame<GetListUserMonster_S2C>,
                                 g_MonsterList);
    benchmark::RegisterBenchmark("Ours/RoundInfo/Encode", OursEncode<RoundInfo_S2C>, g_RoundInfo);
    benchmark::RegisterBenchmark("Protobuf/RoundInfo/Encode", ProtobufEncode<sbbench::RoundInfo_S2C>,
                                 g_ProtoRoundInfo);
    benchmark::RegisterBenchmark("Ours/RoundInfo/Decode", OursDecode<RoundInfo_S2C>, g_RoundInfo);
    benchmark::RegisterBenchmark("Protobuf/RoundInfo/Decode", ProtobufDecode<sbbench::RoundInfo_S2C>,
                                 g_ProtoRoundInfo);
    benchmark::RegisterBenchmark("Memcpy/RoundInfo/Encode", MemcpyFrame<RoundInfo_S2C>, g_RoundInfo);
    benchmark::RegisterBenchmark("Memcpy/RoundInfo/Decode", MemcpyFrame<RoundInfo_S2C>, g_RoundInfo);
}

// Interleaved repetitions unless the command line chooses otherwise.
std::vector<char*> WithDefaultFlags(int argc, char** argv) {
    // The returned vector holds raw pointers into these strings, so they are static to outlive the
    // call.
    static std::string repetitions = "--benchmark_repetitions=5";
    static std::string interleaving = "--benchmark_enable_random_interleaving=true";
    static std::string aggregates = "--benchmark_report_aggregates_only=true";
    std::vector<char*> args(argv, argv + argc);
    bool chosen = false;
    for (int i = 1; i < argc; ++i)
        chosen = chosen || std::string_view(argv[i]).starts_with("--benchmark_repetitions");
    if (!chosen) {
        // The defaults go right after the program name and ahead of the user's flags. Flags are
        // parsed in order, so a later user setting of interleaving or aggregates still wins. The
        // insert position needs argv to hold at least the program name.
        args.insert(args.begin() + 1, {repetitions.data(), interleaving.data(), aggregates.data()});
    }
    return args;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> args = WithDefaultFlags(argc, argv);
    int count = static_cast<int>(args.size());
    // Initialize removes the flags it recognises and lowers count, so it needs a modifiable count
    // and array rather than the original argc and argv.
    benchmark::Initialize(&count, args.data());
    RegisterAll();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The ratios need the times gathered while the benchmarks ran, so this has to follow the run.
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
