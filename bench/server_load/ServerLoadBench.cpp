// bench_server_load [benchmark flags]: N scripted players against a server process pinned to two
// cores. Each registers, logs in, creates a role, then beats every 2 s, reports its position
// every 5 s, buys in the gold shop every 3 s and, in the runs with battles (second argument 1),
// fights a wild battle every 3 s, for ten seconds. Reports answers per second, latency
// percentiles and the server's memory per idle logged-in session. Passwords use the cheapest argon2id
// settings here, so that setting up thousands of accounts measures the server rather than the hash.
#include "LoadClient.h"
#include "ServerChild.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

constexpr int kServerCores = 2;
constexpr int kRampWindow = 200; // players in their setup steps at once
constexpr auto kSteadyTime = std::chrono::seconds(10);

double Percentile(std::vector<double>& values, double fraction) {
    if (values.empty())
        return 0;
    size_t at =
        std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

void BM_ServerLoad(benchmark::State& state) {
    const int players = static_cast<int>(state.range(0));
    const bool fights = state.range(1) != 0;
    for (auto _ : state) {
        std::filesystem::path db =
            std::filesystem::temp_directory_path() /
            ("sb_server_load_" + std::to_string(::getpid()) + "_" + std::to_string(players) + ".db");
        ServerChild serverChild(db.string(), kServerCores);
        long baseKiB = serverChild.ResidentKiB();
        PinTo(FirstBenchCpu() + kServerCores, 4);

        asio::io_context loop(1);
        asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), serverChild.Port());
        LoadClient::Stats stats;
        std::vector<std::unique_ptr<LoadClient>> clients;
        int started = 0, ready = 0;
        long idleKiB = 0;
        double steadyCpuBegan = 0;
        double steadyCpu = 0;
        auto setupBegan = LoadClient::Clock::now();
        double setupSeconds = 0;
        asio::steady_timer steadyEnd(loop);

        std::function<void()> startNext = [&] {
            if (started == players)
                return;
            clients.push_back(std::make_unique<LoadClient>(loop, started, fights, stats, [&] {
                if (++ready < players) {
                    startNext();
                    return;
                }
                setupSeconds = std::chrono::duration<double>(LoadClient::Clock::now() - setupBegan).count();
                idleKiB = serverChild.ResidentKiB();
                steadyCpuBegan = serverChild.CpuSeconds();
                for (auto& client : clients)
                    client->BeginSteady();
                steadyEnd.expires_after(kSteadyTime);
                steadyEnd.async_wait([&](const asio::error_code&) {
                    steadyCpu = serverChild.CpuSeconds() - steadyCpuBegan;
                    for (auto& client : clients)
                        client->Stop();
                });
            }));
            clients.back()->Start(endpoint);
            ++started;
        };
        for (int i = 0; i < std::min(players, kRampWindow); ++i)
            startNext();
        loop.run();

        state.counters["players"] = players;
        state.counters["battles"] = fights ? 1 : 0;
        state.counters["setup_s"] = setupSeconds;
        state.counters["setup_p99_ms"] = Percentile(stats.setupMs, 0.99);
        state.counters["replies_per_s"] =
            static_cast<double>(stats.replies) / static_cast<double>(kSteadyTime.count());
        state.counters["p50_ms"] = Percentile(stats.steadyMs, 0.50);
        state.counters["p99_ms"] = Percentile(stats.steadyMs, 0.99);
        // The server's own cost, which other work on the machine does not inflate as it does latency.
        state.counters["server_cpu_us_per_answer"] =
            stats.replies > 0 ? steadyCpu * 1e6 / static_cast<double>(stats.replies) : 0;
        state.counters["idle_KiB_per_session"] = static_cast<double>(idleKiB - baseKiB) / players;
        state.counters["failures"] = static_cast<double>(stats.failures);
        clients.clear();
        std::filesystem::remove(db);
        std::filesystem::remove(db.string() + "-wal");
        std::filesystem::remove(db.string() + "-shm");
    }
}

BENCHMARK(BM_ServerLoad)
    ->ArgNames({"players", "battles"})
    ->ArgsProduct({{100, 1000, 5000}, {0, 1}})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
