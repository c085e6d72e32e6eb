// Battle rounds per second on one core, on the built game's tables with two full teams of six, as a
// session drives them: the choices, the resolution with its records and picture, the end of the
// playback, and the replacements that fallen monsters bring. The goal is printed beside the figure.
#include "FigureReporter.h"
#include "RealBattle.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr double kGoalRoundsPerSecond = 100'000;

void BM_RealTablesTeamsOfSix(benchmark::State& state) {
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
    benchmark::Shutdown();
    return 0;
}
