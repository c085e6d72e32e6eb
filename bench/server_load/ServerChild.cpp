/*
 * Forks a game server into a process of its own and reads that process's memory and CPU time from
 * /proc. The child pins itself, starts the server and sends the port it got down a pipe; the
 * parent blocks on that pipe, so a constructed ServerChild has a server that has started. The
 * measuring methods then need just the stored pid, and the destructor ends the child and reaps it.
 */
#include "ServerChild.h"

#include "base/Log.h"
#include "server/GameServer.h"

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string_view>

int FirstBenchCpu() {
    const char* first = std::getenv("SB_BENCH_CPU");
    // Text that is not a number reads as 0, the same as leaving the variable unset.
    return first ? std::atoi(first) : 0;
}

void PinTo(int firstCpu, int count) {
    cpu_set_t set;
    CPU_ZERO(&set);
    // PinTo(2, 4) allows CPUs 2, 3, 4 and 5.
    for (int cpu = firstCpu; cpu < firstCpu + count; ++cpu)
        CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
}

ServerChild::ServerChild(const std::string& dbPath, int cores) {
    int ends[2];
    if (::pipe(ends) != 0)
        throw std::runtime_error("pipe failed");
    m_Pid = ::fork();
    if (m_Pid == 0) {
        ::close(ends[0]);
        // Must come before the server exists: its threads inherit the mask of the thread that
        // creates them.
        PinTo(FirstBenchCpu(), cores);
        server::ServerOptions options;
        // Port 0 lets the system choose a free port, which Port() gives after Start().
        options.port = 0;
        options.dataDir = SB_DATA_DIR;
        options.dbPath = dbPath;
        options.passwordLimits = server::PasswordLimits::Minimum();
        // Every player comes from the loopback address; the open-file limit still bounds the total.
        options.maxConnections = 1 << 20;
        options.maxConnectionsPerAddress = options.maxConnections;
        options.registrationBurst = 1 << 20;
        // The server's errors (a refused commit), the sessions it closes itself and its truncating
        // checkpoints go to standard error.
        Log::AddReceiver([](LogLevel level, std::string_view text) {
            // A session line counts here unless its text also holds "peer closed", so players who
            // leave by themselves do not fill the output.
            bool closedByServer = text.find(" closed: ") != std::string_view::npos &&
                                  text.find("peer closed") == std::string_view::npos;
            bool checkpoint = text.find("WAL ") != std::string_view::npos;
            if (level == LogLevel::Error || closedByServer || checkpoint)
                std::fprintf(stderr, "server: %.*s\n", static_cast<int>(text.size()), text.data());
        });
        server::GameServer gameServer(options);
        gameServer.StopOnSignals();
        gameServer.Start();
        uint16_t port = gameServer.Port();
        if (::write(ends[1], &port, sizeof port) != sizeof port)
            ::_exit(1);
        // Blocks until the server is stopped; _exit then skips the exit handlers and stdio buffers
        // copied from the parent by fork.
        gameServer.Wait();
        ::_exit(0);
    }
    ::close(ends[1]);
    // The parent's write end is closed by now, so a child that dies early gives a short read and
    // an exception instead of an endless wait.
    if (::read(ends[0], &m_Port, sizeof m_Port) != sizeof m_Port)
        throw std::runtime_error("the server did not start");
    ::close(ends[0]);
}

ServerChild::~ServerChild() {
    ::kill(m_Pid, SIGTERM);
    int status = 0;
    ::waitpid(m_Pid, &status, 0);
}

long ServerChild::ResidentKiB() const {
    std::ifstream status("/proc/" + std::to_string(m_Pid) + "/status");
    // The line looks like "VmRSS:   20480 kB"; stol skips the blanks after the label and stops at
    // the unit, giving 20480.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

namespace {

// utime + stime of a /proc stat file, in seconds.
double StatCpuSeconds(const std::string& path) {
    std::ifstream stat(path);
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // A thread can end between the listing of the task folder and this read; it then adds nothing.
    if (text.empty())
        return 0;
    // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 1; i <= 13 && fields >> field; ++i) {
        if (i >= 12)
            ticks += std::stol(field);
    }
    // With 100 ticks a second, 150 user and 50 system ticks make 2.0 s.
    return static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

} // namespace

double ServerChild::CpuSeconds() const {
    return StatCpuSeconds("/proc/" + std::to_string(m_Pid) + "/stat");
}

double ServerChild::ThreadCpuSeconds(const std::string& name) const {
    const std::filesystem::path tasks = "/proc/" + std::to_string(m_Pid) + "/task";
    double seconds = 0;
    // Threads that share the name are added up; one that has already ended is no longer listed, so
    // its time is not in the sum.
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream comm(task.path() / "comm");
        std::string threadName;
        if (std::getline(comm, threadName) && threadName == name)
            seconds += StatCpuSeconds((task.path() / "stat").string());
    }
    return seconds;
}
