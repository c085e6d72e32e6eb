// bench_server_load [benchmark flags]: N scripted players against a server process pinned to two
// cores. Each registers, logs in, creates a role, then beats every 2 s, reports its position
// every 5 s, buys in the gold shop every 3 s and, in the runs with battles (second argument 1),
// fights a wild battle every 3 s, for ten seconds. Reports answers per second, latency
// percentiles and the server's memory per idle logged-in session. Passwords use the cheapest argon2id
// settings here, so that setting up thousands of accounts measures the server rather than the hash.
#include "LoadClient.h"

#include "server/GameServer.h"

#include <benchmark/benchmark.h>

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace {

constexpr int kServerCores = 2;
constexpr int kRampWindow = 200; // players in their setup steps at once
constexpr auto kSteadyTime = std::chrono::seconds(10);

void PinTo(int firstCpu, int count) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu = firstCpu; cpu < firstCpu + count; ++cpu)
        CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
}

// The server in a child process, so that its memory and CPU are its own.
class ServerChild {
public:
    explicit ServerChild(const std::string& dbPath) {
        int ends[2];
        if (::pipe(ends) != 0)
            throw std::runtime_error("pipe failed");
        m_Pid = ::fork();
        if (m_Pid == 0) {
            ::close(ends[0]);
            PinTo(0, kServerCores);
            server::ServerOptions options;
            options.port = 0;
            options.dataDir = SB_DATA_DIR;
            options.dbPath = dbPath;
            options.passwordLimits = server::PasswordLimits::Minimum();
            // Every player comes from the loopback address.
            options.maxConnectionsPerAddress = options.maxConnections;
            server::GameServer gameServer(options);
            gameServer.StopOnSignals();
            gameServer.Start();
            uint16_t port = gameServer.Port();
            if (::write(ends[1], &port, sizeof port) != sizeof port)
                ::_exit(1);
            gameServer.Wait();
            ::_exit(0);
        }
        ::close(ends[1]);
        if (::read(ends[0], &m_Port, sizeof m_Port) != sizeof m_Port)
            throw std::runtime_error("the server did not start");
        ::close(ends[0]);
    }
    ~ServerChild() {
        ::kill(m_Pid, SIGTERM);
        int status = 0;
        ::waitpid(m_Pid, &status, 0);
    }
    uint16_t Port() const { return m_Port; }

    // Resident memory in KiB.
    long ResidentKiB() const {
        std::ifstream status("/proc/" + std::to_string(m_Pid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmRSS:", 0) == 0)
                return std::stol(line.substr(6));
        return 0;
    }

    // User and system time of the whole process so far, in seconds.
    double CpuSeconds() const {
        std::ifstream stat("/proc/" + std::to_string(m_Pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        long ticks = 0;
        for (int i = 1; i <= 13 && fields >> field; ++i) {
            if (i >= 12)
                ticks += std::stol(field);
        }
        return static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }

private:
    pid_t m_Pid = -1;
    uint16_t m_Port = 0;
};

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
        ServerChild serverChild(db.string());
        long baseKiB = serverChild.ResidentKiB();
        PinTo(kServerCores, 4);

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
