// What the build spends on models and pictures: every species' model package and icon, every
// item icon and sprite, and the three sprite packages, as sb-gen-models makes them. Goal: under
// 10 s on 2 cores. "Threads" is how many workers build the species (the machine's cores, up to 8).

#include "tools/gen_models/ContentGenerator.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

void GenerateAll(benchmark::State& state) {
    const std::string data = SB_SOURCE_DATA_DIR;
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("bench_gen_models_" + std::to_string(getpid()));
    for (auto _ : state) {
        ContentGenerator generator(
            {data + "/monsters/species.json", data + "/json", data + "/prefabs/app/image", out.string(), ""});
        std::string error;
        if (!generator.Run(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    std::filesystem::remove_all(out);
    state.counters["threads"] =
        static_cast<double>(std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
}

BENCHMARK(GenerateAll)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
