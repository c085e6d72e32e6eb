// Battle rounds per second on one core, on the built game's tables with two full teams of six, as a
// session drives them: the choices, the resolution with its records and picture, the end of the
// playback, and the replacements that fallen monsters bring. The goal is printed beside the figure.
#include "FigureReporter.h"
#include "RealBattle.h"

#include "net/proto/NetUtilcs.h"
#include "state/Common.h"

#include <benchmark/benchmark.h>

#include <cinttypes>
#include <cstdio>

namespace {

constexpr double kGoalRoundsPerSecond = 100'000;
constexpr int kDigestRounds = 20'000;

// FNV-1a over the bytes of every message the first rounds send, with their receivers and ids: an
// engine change made for speed must leave this number as it was, since the battles a seed replays
// are the records, the pictures and the draws.
uint64_t DigestOfRounds(int rounds) {
    Common::SeedRandom(1); // the monsters' values are drawn when the battle makes them
    RealBattle battle(SB_DATA_DIR);
    uint64_t hash = 14695981039346656037ull;
    const auto fold = [&hash](uint64_t value) {
        hash ^= value;
        hash *= 1099511628211ull;
    };
    for (int round = 0; round < rounds && battle.Loaded(); ++round) {
        for (const BattleMessage& message : battle.PlayRound()) {
            fold(static_cast<uint64_t>(message.id_info));
            fold(static_cast<uint64_t>(message.id));
            for (const uint8_t byte : NetUtilcs::Serialize(message.record.get()))
                fold(byte);
        }
    }
    return hash;
}

void BM_RealTablesTeamsOfSix(benchmark::State& state) {
    Common::SeedRandom(1); // the same monsters in every run, so that runs compare
    RealBattle battle(SB_DATA_DIR);
    if (!battle.Loaded()) {
        state.SkipWithError("the tables of " SB_DATA_DIR " did not load");
        return;
    }
    int64_t messages = 0;
    for (auto _ : state) {
        BattleReply sent = battle.PlayRound();
        messages += static_cast<int64_t>(sent.size());
        benchmark::DoNotOptimize(sent.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["battles"] = static_cast<double>(battle.Battles());
    state.counters["messages_per_round"] =
        static_cast<double>(messages) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RealTablesTeamsOfSix)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double nanoseconds = reporter.Nanoseconds("BM_RealTablesTeamsOfSix/min_time:2.000");
    if (nanoseconds > 0) {
        const double perSecond = 1e9 / nanoseconds;
        std::printf("\nrounds per second on one core %.0f, goal >= %.0f: %.2f of the goal, %s\n", perSecond,
                    kGoalRoundsPerSecond, perSecond / kGoalRoundsPerSecond,
                    perSecond >= kGoalRoundsPerSecond ? "met" : "MISS");
    }
    std::printf("digest of the bytes sent in the first %d rounds: %016" PRIx64 "\n", kDigestRounds,
                DigestOfRounds(kDigestRounds));
    benchmark::Shutdown();
    return 0;
}
