// bench_server_soak [PLAYERS [MINUTES [RECONNECTS_PER_MINUTE]]] (defaults 1000, 60, 5% of the
// players): the scripted players of the load benchmark against a server process pinned to two
// cores, for many minutes. Each registers, logs in, creates a role, then beats every 2 s, reports
// its position every 5 s, buys in the gold shop every 3 s and fights a wild battle every 3 s,
// healing its team after each;
// every minute some players between battles leave and log in again. Once a minute it prints the
// server's resident memory, the WAL's size, the latency percentiles of that minute's answers and
// the errors so far (connections lost, refused logins or battles).
#include "LoadClient.h"
#include "ServerChild.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>

namespace {

constexpr int kServerCores = 2;
constexpr int kRampWindow = 200; // players in their setup steps at once

double Percentile(std::vector<double>& values, double fraction) {
    if (values.empty())
        return 0;
    size_t at =
        std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

double MiB(double bytes) {
    return bytes / (1024.0 * 1024.0);
}

double FileMiB(const std::filesystem::path& path) {
    std::error_code error;
    uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : MiB(static_cast<double>(size));
}

class Soak {
public:
    Soak(int players, int minutes, int reconnectsPerMinute)
        : m_Players(players), m_Minutes(minutes), m_ReconnectsPerMinute(reconnectsPerMinute),
          m_Db(std::filesystem::temp_directory_path() /
               ("sb_server_soak_" + std::to_string(::getpid()) + ".db")),
          m_Server(m_Db.string(), kServerCores),
          m_Endpoint(asio::ip::make_address("127.0.0.1"), m_Server.Port()), m_Minute(m_Loop) {
        PinTo(FirstBenchCpu() + kServerCores, 4);
    }
    ~Soak() {
        m_Clients.clear();
        m_Retired.clear();
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(m_Db.string() + suffix);
    }

    void Run() {
        m_Began = LoadClient::Clock::now();
        for (int i = 0; i < std::min(m_Players, kRampWindow); ++i)
            StartNext();
        std::printf(
            "minute  players  rss_MiB  wal_MiB  db_MiB  answers  p50_ms  p99_ms  reconnects  errors\n");
        Report(0);
        ArmMinute(1);
        m_Loop.run();
    }

private:
    void StartNext() {
        if (m_Started == m_Players)
            return;
        int index = m_Started++;
        m_Clients.push_back(std::make_unique<LoadClient>(m_Loop, index, true, m_Stats, [this, index] {
            m_Clients[static_cast<size_t>(index)]->BeginSteady();
            StartNext();
        }));
        m_Clients.back()->HealAfterBattles();
        m_Clients.back()->Start(m_Endpoint);
    }

    // Players between battles leave and log in again on a new connection.
    void Reconnect() {
        int done = 0;
        for (size_t tries = 0; tries < m_Clients.size() && done < m_ReconnectsPerMinute; ++tries) {
            size_t index = m_Random() % static_cast<size_t>(m_Started);
            LoadClient& old = *m_Clients[index];
            if (old.Failed() || !old.BetweenBattles())
                continue;
            old.Stop();
            // Its cancelled reads and timers still run on the loop and reach it.
            m_Retired.push_back(std::move(m_Clients[index]));
            m_Clients[index] = std::make_unique<LoadClient>(
                m_Loop, static_cast<int>(index), true, m_Stats,
                [this, index] { m_Clients[index]->BeginSteady(); }, true);
            m_Clients[index]->HealAfterBattles();
            m_Clients[index]->Start(m_Endpoint);
            ++done;
        }
        m_Reconnects += done;
    }

    void ArmMinute(int minute) {
        m_Minute.expires_at(m_Began + std::chrono::minutes(minute));
        m_Minute.async_wait([this, minute](const asio::error_code& error) {
            if (error)
                return;
            Report(minute);
            if (minute == m_Minutes) {
                for (auto& client : m_Clients)
                    client->Stop();
                return;
            }
            Reconnect();
            ArmMinute(minute + 1);
        });
    }

    void Report(int minute) {
        std::printf("%6d  %7d  %7.1f  %7.1f  %6.1f  %7llu  %6.2f  %6.2f  %10d  %6llu\n", minute, m_Started,
                    static_cast<double>(m_Server.ResidentKiB()) / 1024.0, FileMiB(m_Db.string() + "-wal"),
                    FileMiB(m_Db), static_cast<unsigned long long>(m_Stats.steadyMs.size()),
                    Percentile(m_Stats.steadyMs, 0.50), Percentile(m_Stats.steadyMs, 0.99), m_Reconnects,
                    static_cast<unsigned long long>(m_Stats.failures));
        std::fflush(stdout);
        m_Stats.steadyMs.clear();
        m_Stats.setupMs.clear();
    }

    int m_Players;
    int m_Minutes;
    int m_ReconnectsPerMinute;
    std::filesystem::path m_Db;
    ServerChild m_Server;
    asio::io_context m_Loop{1};
    asio::ip::tcp::endpoint m_Endpoint;
    asio::steady_timer m_Minute;
    LoadClient::Stats m_Stats;
    std::vector<std::unique_ptr<LoadClient>> m_Clients;
    std::vector<std::unique_ptr<LoadClient>> m_Retired;
    std::mt19937 m_Random{20261226};
    LoadClient::Clock::time_point m_Began;
    int m_Started = 0;
    int m_Reconnects = 0;
};

} // namespace

int main(int argc, char** argv) {
    int players = argc > 1 ? std::stoi(argv[1]) : 1000;
    int minutes = argc > 2 ? std::stoi(argv[2]) : 60;
    int reconnects = argc > 3 ? std::stoi(argv[3]) : std::max(1, players / 20);
    if (players <= 0 || minutes <= 0 || reconnects < 0) {
        std::fprintf(stderr, "usage: bench_server_soak [PLAYERS [MINUTES [RECONNECTS_PER_MINUTE]]]\n");
        return 2;
    }
    Soak soak(players, minutes, reconnects);
    soak.Run();
    return 0;
}
