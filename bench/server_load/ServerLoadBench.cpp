// bench_server_load [benchmark flags]: N scripted players against a server process pinned to two
// cores. Each registers, logs in, creates a role, then beats every 2 s, reports its position
// every 5 s, buys in the gold shop every 3 s and, in the runs with battles (second argument 1),
// fights a wild battle every 3 s, for ten seconds; four driver threads share the players.
// Reports answers per second, latency percentiles and the server's memory per idle logged-in
// session. Passwords use the cheapest argon2id settings here, so that setting up thousands of
// accounts measures the server rather than the hash.
#include "LoadClient.h"
#include "ServerChild.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace {

constexpr int kServerCores = 2;
constexpr int kRampWindow = 200; // players in their setup steps at once
// One driver thread could not keep up with 20,000 players: its own delays showed as the server's.
constexpr int kDriverThreads = 4;
constexpr auto kSteadyTime = std::chrono::seconds(10);
constexpr const char* kServerThreads[] = {"sb-game", "sb-net", "sb-send"};

double Percentile(std::vector<double>& values, double fraction) {
    if (values.empty())
        return 0;
    size_t at =
        std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

// The players of one driver thread: its own loop, clients and figures, started in a window of
// `rampWindow` at a time; `ready` is called on that thread once all of them are set up.
class DriverLoop {
public:
    DriverLoop(int firstIndex, int players, bool fights, int rampWindow, asio::ip::tcp::endpoint server,
               std::function<void()> ready)
        : m_FirstIndex(firstIndex), m_Players(players), m_Fights(fights), m_Server(server),
          m_Ready(std::move(ready)) {
        for (int i = 0; i < std::min(players, rampWindow); ++i)
            StartNext();
    }
    void Run() { m_Loop.run(); }
    void BeginSteady() {
        asio::post(m_Loop, [this] {
            for (auto& client : m_Clients)
                client->BeginSteady();
        });
    }
    void Stop() {
        asio::post(m_Loop, [this] {
            for (auto& client : m_Clients)
                client->Stop();
        });
    }
    LoadClient::Stats& Stats() { return m_Stats; }

private:
    void StartNext() {
        if (m_Started == m_Players)
            return;
        m_Clients.push_back(
            std::make_unique<LoadClient>(m_Loop, m_FirstIndex + m_Started, m_Fights, m_Stats, [this] {
                if (++m_SetUp == m_Players)
                    m_Ready();
                else
                    StartNext();
            }));
        m_Clients.back()->Start(m_Server);
        ++m_Started;
    }

    asio::io_context m_Loop{1};
    int m_FirstIndex;
    int m_Players;
    bool m_Fights;
    asio::ip::tcp::endpoint m_Server;
    std::function<void()> m_Ready;
    LoadClient::Stats m_Stats;
    std::vector<std::unique_ptr<LoadClient>> m_Clients;
    int m_Started = 0;
    int m_SetUp = 0;
};

void BM_ServerLoad(benchmark::State& state) {
    const int players = static_cast<int>(state.range(0));
    const bool fights = state.range(1) != 0;
    for (auto _ : state) {
        std::filesystem::path db =
            std::filesystem::temp_directory_path() /
            ("sb_server_load_" + std::to_string(::getpid()) + "_" + std::to_string(players) + ".db");
        ServerChild serverChild(db.string(), kServerCores);
        long baseKiB = serverChild.ResidentKiB();
        PinTo(FirstBenchCpu() + kServerCores, kDriverThreads);

        asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), serverChild.Port());
        std::mutex mutex;
        std::condition_variable allReady;
        int loopsReady = 0;
        const auto setupBegan = LoadClient::Clock::now();
        std::vector<std::unique_ptr<DriverLoop>> loops;
        for (int i = 0, first = 0; i < kDriverThreads; ++i) {
            const int share = players / kDriverThreads + (i < players % kDriverThreads ? 1 : 0);
            loops.push_back(std::make_unique<DriverLoop>(first, share, fights, kRampWindow / kDriverThreads,
                                                         endpoint, [&] {
                                                             std::lock_guard lock(mutex);
                                                             ++loopsReady;
                                                             allReady.notify_one();
                                                         }));
            first += share;
        }
        std::vector<std::thread> threads;
        for (auto& loop : loops)
            threads.emplace_back([&loop] { loop->Run(); });
        {
            std::unique_lock lock(mutex);
            allReady.wait(lock, [&] { return loopsReady == kDriverThreads; });
        }
        const double setupSeconds =
            std::chrono::duration<double>(LoadClient::Clock::now() - setupBegan).count();
        const long idleKiB = serverChild.ResidentKiB();
        const double steadyCpuBegan = serverChild.CpuSeconds();
        std::map<std::string, double> threadCpuBegan;
        for (const char* thread : kServerThreads)
            threadCpuBegan[thread] = serverChild.ThreadCpuSeconds(thread);
        for (auto& loop : loops)
            loop->BeginSteady();
        std::this_thread::sleep_for(kSteadyTime);
        const double steadyCpu = serverChild.CpuSeconds() - steadyCpuBegan;
        std::map<std::string, double> threadCpu;
        for (const char* thread : kServerThreads)
            threadCpu[thread] = serverChild.ThreadCpuSeconds(thread) - threadCpuBegan[thread];
        for (auto& loop : loops)
            loop->Stop();
        for (std::thread& thread : threads)
            thread.join();

        LoadClient::Stats stats;
        for (auto& loop : loops) {
            LoadClient::Stats& part = loop->Stats();
            stats.setupMs.insert(stats.setupMs.end(), part.setupMs.begin(), part.setupMs.end());
            stats.steadyMs.insert(stats.steadyMs.end(), part.steadyMs.begin(), part.steadyMs.end());
            stats.replies += part.replies;
            stats.failures += part.failures;
        }
        state.counters["players"] = players;
        state.counters["battles"] = fights ? 1 : 0;
        state.counters["setup_s"] = setupSeconds;
        state.counters["setup_p99_ms"] = Percentile(stats.setupMs, 0.99);
        state.counters["replies_per_s"] =
            static_cast<double>(stats.replies) / static_cast<double>(kSteadyTime.count());
        state.counters["p50_ms"] = Percentile(stats.steadyMs, 0.50);
        state.counters["p99_ms"] = Percentile(stats.steadyMs, 0.99);
        // The server's own cost, which other work on the machine does not inflate as it does latency.
        auto perAnswer = [&stats](double seconds) {
            return stats.replies > 0 ? seconds * 1e6 / static_cast<double>(stats.replies) : 0;
        };
        state.counters["server_cpu_us_per_answer"] = perAnswer(steadyCpu);
        // Where it goes: the game loop (the game and the save), the sockets' loop, the sending thread.
        state.counters["game_cpu_us_per_answer"] = perAnswer(threadCpu["sb-game"]);
        state.counters["net_cpu_us_per_answer"] = perAnswer(threadCpu["sb-net"]);
        state.counters["send_cpu_us_per_answer"] = perAnswer(threadCpu["sb-send"]);
        state.counters["idle_KiB_per_session"] = static_cast<double>(idleKiB - baseKiB) / players;
        state.counters["failures"] = static_cast<double>(stats.failures);
        loops.clear();
        std::filesystem::remove(db);
        std::filesystem::remove(db.string() + "-wal");
        std::filesystem::remove(db.string() + "-shm");
    }
}

BENCHMARK(BM_ServerLoad)
    ->ArgNames({"players", "battles"})
    ->ArgsProduct({{100, 1000, 5000}, {0, 1}})
    ->Args({10000, 1})
    // The machine's open-file limit (20,000 a process, not to be raised here) leaves room for 19,900.
    ->Args({19900, 1})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
