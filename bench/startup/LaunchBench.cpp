// The launch as a player has it: from exec of the sealbound program (bundled server, a save kept
// from an earlier run) to the login screen drawn, headless and in a window (under a display, e.g.
// xvfb-run -a). The program plays itself, so it prints "login screen shown" on the frame after the
// one that drew the screen; it is then killed, and its tear-down is left out. Windowed, the launches
// find the font atlas an earlier one kept, as every launch but a player's first does; the last case
// removes it before each launch, so the atlas is built and kept again.
// --client=PATH times another build's program (its data folder beside it), so two builds can be
// run in turn on the same machine.
#include "FigureReporter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kGoalHeadlessMs = 100;
constexpr double kGoalWindowedMs = 300;

std::filesystem::path g_Home;
std::string g_Client = SB_CLIENT_BINARY;

// Seconds from exec to the line that names the login screen; negative when the program ended or
// failed first.
double LaunchToLoginScreen(bool headless) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        // The developer log and the sound library's complaints would bury the figures.
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDERR_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        const std::string data = (g_Home / "data").string();
        const std::string config = (g_Home / "config").string();
        const std::string cache = (g_Home / "cache").string();
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        std::vector<const char*> args = {g_Client.c_str(), "--autoplay",  "--account", "launchbench",
                                         "--password",     "launchpass1", "--timeout", "30"};
        if (headless)
            args.push_back("--headless");
        args.push_back(nullptr);
        ::execv(g_Client.c_str(), const_cast<char* const*>(args.data()));
        std::_Exit(127);
    }
    ::close(pipeEnds[1]);
    FILE* output = ::fdopen(pipeEnds[0], "r");
    double seconds = -1;
    char line[4096];
    while (output != nullptr && std::fgets(line, sizeof line, output) != nullptr) {
        const std::string text(line);
        if (text.find("login screen shown") != std::string::npos) {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            break;
        }
        if (text.find("autoplay failed") != std::string::npos) {
            std::fprintf(stderr, "bench_launch: %s", line);
            break;
        }
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    if (output != nullptr)
        std::fclose(output);
    return seconds;
}

// As a launch after the font or the texts changed: the font atlas is built and kept again. Only the
// atlas goes; Mesa's shader cache beside it stays.
void ForgetFontAtlas() {
    std::error_code error;
    std::filesystem::remove(g_Home / "cache" / "sealbound" / "font-atlas.bin", error);
}

void Launch(benchmark::State& state, bool headless, bool cached = true) {
    if (!headless && std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return;
    }
    // The first launch makes the save, the account and the preferences; the timed ones find them.
    if (LaunchToLoginScreen(headless) < 0) {
        state.SkipWithError("the program did not reach the login screen");
        return;
    }
    for (auto _ : state) {
        if (!cached)
            ForgetFontAtlas();
        const double seconds = LaunchToLoginScreen(headless);
        if (seconds < 0) {
            state.SkipWithError("the program did not reach the login screen");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_LaunchToLoginScreenHeadless(benchmark::State& state) {
    Launch(state, true);
}
BENCHMARK(BM_LaunchToLoginScreenHeadless)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

void BM_LaunchToLoginScreenWindowed(benchmark::State& state) {
    Launch(state, false);
}
BENCHMARK(BM_LaunchToLoginScreenWindowed)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

void BM_LaunchToLoginScreenWindowedNoFontCache(benchmark::State& state) {
    Launch(state, false, false);
}
BENCHMARK(BM_LaunchToLoginScreenWindowedNoFontCache)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseManualTime();

void PrintGoal(const FigureReporter& reporter, const char* name, const char* shown, double goalMs) {
    const double ms = reporter.Nanoseconds(std::string(name) + "/iterations:10/manual_time") / 1e6;
    if (ms > 0)
        std::printf("%-26s exec to login screen %.0f ms, goal < %.0f ms: %s\n", shown, ms, goalMs,
                    ms < goalMs ? "met" : "MISS");
}

} // namespace

int main(int argc, char** argv) {
    char pattern[] = "/tmp/sb-launch-XXXXXX";
    if (::mkdtemp(pattern) == nullptr)
        return 1;
    g_Home = pattern;
    benchmark::Initialize(&argc, argv);
    constexpr std::string_view kClientOption = "--client=";
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).starts_with(kClientOption))
            g_Client = std::string(argv[i] + kClientOption.size());
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    PrintGoal(reporter, "BM_LaunchToLoginScreenHeadless", "headless", kGoalHeadlessMs);
    PrintGoal(reporter, "BM_LaunchToLoginScreenWindowed", "windowed", kGoalWindowedMs);
    PrintGoal(reporter, "BM_LaunchToLoginScreenWindowedNoFontCache", "windowed, font atlas built",
              kGoalWindowedMs);
    benchmark::Shutdown();
    std::error_code error;
    std::filesystem::remove_all(g_Home, error);
    return 0;
}
