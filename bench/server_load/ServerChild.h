#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

// The first CPU the benchmarks pin to: SB_BENCH_CPU, or 0. Another value lets two runs share a
// machine without sharing cores.
int FirstBenchCpu();

// Pins the calling thread (and the children it makes afterwards) to `count` CPUs from `firstCpu`.
void PinTo(int firstCpu, int count);

// The server in a child process pinned to `cores` CPUs from FirstBenchCpu(), so that its memory and CPU are
// its own. Every player may come from the loopback address. SIGTERM stops it at the end.
class ServerChild {
public:
    ServerChild(const std::string& dbPath, int cores);
    ~ServerChild();
    ServerChild(const ServerChild&) = delete;
    ServerChild& operator=(const ServerChild&) = delete;

    uint16_t Port() const { return m_Port; }
    // Resident memory in KiB.
    long ResidentKiB() const;
    // User and system time of the whole process so far, in seconds.
    double CpuSeconds() const;
    // The same for its threads of that name (sb-game, sb-net, sb-send).
    double ThreadCpuSeconds(const std::string& name) const;

private:
    pid_t m_Pid = -1;
    uint16_t m_Port = 0;
};
