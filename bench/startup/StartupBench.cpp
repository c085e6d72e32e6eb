// Start-up figures of the client: time from building the start scene to the login screen shown,
// headless and in a window, and the resident memory at the login screen and in the game scene.
// The game server runs in this process, as the bundled one does for a player. Resident memory is
// the whole process's, and what one case loads stays: run each memory case on its own
// (--benchmark_filter=ResidentMemoryWindowed).
#include "app/EventCenter.h"
#include "app/startup/AutoplayScreens.h"
#include "app/startup/ClientComponents.h"
#include "app/startup/ClientScenes.h"
#include "app/startup/ClientTexts.h"
#include "base/TSingleton.h"
#include "config/LanguageSetting.h"
#include "engine/headless/HeadlessApplication.h"
#include "engine/sdl/SdlApplication.h"
#include "net/socket/NetMsg.h"
#include "server/GameServer.h"

#include <benchmark/benchmark.h>
#include <imgui/imgui.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

// Owns a temporary directory for one benchmark's files. The benchmarks declare it before their
// server, so on return the server is destroyed first and the directory is removed after it.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sb-bench-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs the string's own
        // writable buffer, and the path is taken from it afterwards.
        if (::mkdtemp(pattern.data()))
            m_Path = pattern;
    }
    ~BenchFolder() {
        std::error_code error;
        // The overload with an error code reports a failed removal without throwing, which a
        // destructor must not do.
        std::filesystem::remove_all(m_Path, error);
    }
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

// Returns a server that has already started, because callers need its real port: 0 asks the system
// for a free one. The database lies in the benchmark's own folder, so no account from an earlier
// run is in it. The minimum password limits keep hashing from weighing on the figures.
std::unique_ptr<server::GameServer> StartServer(const std::filesystem::path& folder) {
    server::ServerOptions options;
    options.port = 0;
    options.dbPath = (folder / "bench.db").string();
    options.dataDir = SB_DATA_DIR;
    options.passwordLimits = server::PasswordLimits::Minimum();
    auto gameServer = std::make_unique<server::GameServer>(options);
    gameServer->Start();
    return gameServer;
}

// Keeps the client's preferences and key file beside the database in the benchmark's folder.
// Iterations of one benchmark share that folder, so later ones find what earlier ones left there.
StartupSettings Settings(const std::filesystem::path& folder, uint16_t port) {
    StartupSettings settings;
    settings.dataDir = SB_DATA_DIR;
    settings.serverPort = port;
    settings.preferencesFile = folder / "preferences.json";
    settings.protectionKeyFile = folder / "protected.key";
    return settings;
}

// Clears the process-wide state that outlives an application object, so that the next iteration
// starts a client from nothing. Callers unload their scenes first, while the singletons still
// exist.
void ForgetClient() {
    TSingletons::DisposeAll();
    NetMsg::Reset();
    EventCenter::Reset();
}

// Frames until the condition holds, at most ten seconds of wall time.
template <class StepFrame> bool FramesUntil(const std::function<bool()>& condition, StepFrame step) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before the first step, so one that already holds costs no frame. The
    // deadline is looked at between frames and does not interrupt a slow step.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        step();
        // The server's threads share this process; yielding lets them run between frames that wait
        // for an answer.
        std::this_thread::yield();
    }
    return true;
}

// The screen lookup object lives for this wait alone and is gone before the caller unloads the
// scenes.
template <class StepFrame> bool LoginScreenShown(StepFrame step) {
    AutoplayScreens screens;
    return FramesUntil([&] { return screens.Shown("LoginUI") != nullptr; }, step);
}

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    // The kernel gives the figure in kB, so a line with 204800 yields 200.
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

using BenchClock = std::chrono::steady_clock;

double SecondsSince(BenchClock::time_point start) {
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}

// Timed by hand from the start to the first frame that shows the login screen, so that tearing
// the client down between runs is left out.
void BM_StartToLoginScreenHeadless(benchmark::State& state) {
    BenchFolder folder;
    // Started once, outside the loop, so the server's own start is in no iteration's time.
    auto gameServer = StartServer(folder.Path());
    LanguageSetting::SetLanguage(SystemLanguage::Chinese);
    ClientComponents::RegisterAll();
    int frames = 0;
    for (auto _ : state) {
        // Taken before the application is constructed, so its construction counts towards the
        // figure.
        auto start = BenchClock::now();
        engine::HeadlessApplication app;
        ClientScenes::Register(app.Scenes(), Settings(folder.Path(), gameServer->Port()));
        app.Scenes().LoadScene(ClientScenes::kStartScene);
        frames = 0;
        // Each step advances the client by a fixed 1/60 s however long it really takes.
        // SkipWithError does not leave the loop body, so after a timeout the unloading and reset
        // below still run.
        if (!LoginScreenShown([&] { app.Loop().Step(1.0f / 60), ++frames; }))
            state.SkipWithError("the login screen did not show");
        state.SetIterationTime(SecondsSince(start));
        app.Scenes().UnloadAll();
        ForgetClient();
    }
    // The count is reset in each iteration, so this is the last one's.
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartToLoginScreenHeadless)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

void BM_StartToLoginScreenWindowed(benchmark::State& state) {
    BenchFolder folder;
    auto gameServer = StartServer(folder.Path());
    LanguageSetting::SetLanguage(SystemLanguage::Chinese);
    ClientComponents::RegisterAll();
    int frames = 0;
    double openSeconds = 0;
    for (auto _ : state) {
        auto start = BenchClock::now();
        engine::SdlApplicationOptions options;
        // With vsync on, each frame could wait for the display, about 16.7 ms at 60 Hz, and the
        // waiting would hide the client's own cost.
        options.vsync = false;
        // Collecting the texts is part of the timed start, since the glyphs they need must be
        // known when the window opens.
        options.texts = ClientTexts::Collect(SB_DATA_DIR);
        engine::SdlApplication app(options);
        if (!app.Open()) {
            state.SkipWithError("no window can be opened (run under a display)");
            // No scene has been loaded at this point, so leaving the loop skips no unloading.
            break;
        }
        // Covers the collecting of the texts as well as the opening of the window.
        openSeconds = SecondsSince(start);
        ClientScenes::Register(app.Scenes(), Settings(folder.Path(), gameServer->Port()));
        app.Scenes().LoadScene(ClientScenes::kStartScene);
        frames = 0;
        if (!LoginScreenShown([&] { app.RunFrame(1.0f / 60), ++frames; }))
            state.SkipWithError("the login screen did not show");
        // Runs one frame past the one that met the condition, still inside the timed span. The
        // counter below adds it: 5 counted steps are reported as 6 frames.
        app.RunFrame(1.0f / 60);
        state.SetIterationTime(SecondsSince(start));
        app.Scenes().UnloadAll();
        ForgetClient();
    }
    state.counters["frames"] = frames + 1;
    state.counters["open_ms"] = openSeconds * 1000;
}
BENCHMARK(BM_StartToLoginScreenWindowed)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// The part of the windowed start that is the window, the GL context and the font atlas alone.
// The atlas is one byte a pixel in GL and nothing on the CPU once uploaded.
void BM_OpenWindowWithTheGamesGlyphs(benchmark::State& state) {
    // There is no manual time here, so an iteration also includes collecting the texts, reading
    // the memory figure and destroying the application at the end of the body.
    for (auto _ : state) {
        engine::SdlApplicationOptions options;
        options.vsync = false;
        options.texts = ClientTexts::Collect(SB_DATA_DIR);
        engine::SdlApplication app(options);
        if (!app.Open()) {
            state.SkipWithError("no window can be opened (run under a display)");
            break;
        }
        app.RunFrame(1.0f / 60);
        state.counters["rss_window_MB"] = ResidentMegabytes();
        const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
        // At one byte a pixel, a 2048 by 1024 atlas gives 2048 KB.
        state.counters["atlas_KB"] = atlas.TexWidth * atlas.TexHeight / 1024.0;
        // Counts the glyphs of the first font in the atlas.
        state.counters["glyphs"] = atlas.Fonts[0]->Glyphs.Size;
    }
}
BENCHMARK(BM_OpenWindowWithTheGamesGlyphs)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CollectTexts(benchmark::State& state) {
    // DoNotOptimize keeps the otherwise unused result from being optimized away.
    for (auto _ : state)
        benchmark::DoNotOptimize(ClientTexts::Collect(SB_DATA_DIR));
}
BENCHMARK(BM_CollectTexts)->Unit(benchmark::kMillisecond);

// A new player's way from the login screen to the game scene through the screens.
bool PlayToGameScene(AutoplayScreens& screens, const std::function<void()>& frame,
                     const std::string& account) {
    const std::string password = "benchpass1";
    // Each later action is joined to this result by &&, so after the first failure the rest are
    // skipped and just the bare frames still run. Those frames give the client a turn to act on a
    // click before the next screen is used.
    bool reached = screens.Click("LoginUI/BtnRegister");
    frame();
    reached = reached && screens.Replace("RegisterUI/InputAccount", account) &&
              screens.Replace("RegisterUI/InputPassword", password) &&
              screens.Replace("RegisterUI/InputPasswordAgain", password) &&
              screens.Click("RegisterUI/BtnRegister") &&
              FramesUntil([&] { return screens.TakeRegisterOK(); }, frame);
    // Login follows once the registration has been confirmed, with the same account and password.
    // The role's name is the account with a B in front: "bench42" creates "Bbench42".
    frame();
    reached = reached && screens.Replace("LoginUI/InputAccount", account) &&
              screens.Replace("LoginUI/InputPassword", password) && screens.Click("LoginUI/BtnLogin") &&
              FramesUntil([&] { return screens.Shown("UI_CreateRole") != nullptr; }, frame) &&
              screens.Replace("UI_CreateRole/InputName", "B" + account) &&
              screens.Click("UI_CreateRole/BtnConfirm");
    frame();
    // The role is created after a second confirmation, and success means that the game scene came
    // up within the time limit.
    return reached && screens.Click("UI_Confirm/BtnSure") &&
           FramesUntil([&] { return screens.InGameScene(); }, frame);
}

// One run as a new player; the resident memory of the process at the login screen and in the
// game scene.
template <class App>
void MeasureMemory(benchmark::State& state, App& app, const std::function<void()>& frame, uint16_t port,
                   const std::filesystem::path& folder) {
    ClientScenes::Register(app.Scenes(), Settings(folder, port));
    app.Scenes().LoadScene(ClientScenes::kStartScene);
    // Held by pointer so that it can be released before the scenes and singletons it looks into
    // are torn down.
    auto screens = std::make_unique<AutoplayScreens>();
    if (!FramesUntil([&] { return screens->Shown("LoginUI") != nullptr; }, frame))
        state.SkipWithError("the login screen did not show");
    // Read before any input, so the figure holds the login screen without the registration and
    // role screens.
    state.counters["rss_login_MB"] = ResidentMegabytes();
    // Gives a name from "bench0" to "bench99999"; the database is new, so the name is not taken.
    if (!PlayToGameScene(*screens, frame, "bench" + std::to_string(std::rand() % 100000)))
        state.SkipWithError("the game scene was not reached");
    // One more frame in the game scene before its memory is read.
    frame();
    state.counters["rss_game_MB"] = ResidentMegabytes();
    screens.reset();
    app.Scenes().UnloadAll();
    ForgetClient();
}

void BM_ResidentMemoryHeadless(benchmark::State& state) {
    BenchFolder folder;
    auto gameServer = StartServer(folder.Path());
    LanguageSetting::SetLanguage(SystemLanguage::Chinese);
    ClientComponents::RegisterAll();
    for (auto _ : state) {
        engine::HeadlessApplication app;
        // The measuring code is shared with the windowed case; what differs is the callback that
        // advances one frame, here the loop's step without a window.
        MeasureMemory(
            state, app, [&] { app.Loop().Step(1.0f / 60); }, gameServer->Port(), folder.Path());
    }
}
// A single iteration, because memory kept from a first pass would raise the figures of a second.
BENCHMARK(BM_ResidentMemoryHeadless)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ResidentMemoryWindowed(benchmark::State& state) {
    BenchFolder folder;
    auto gameServer = StartServer(folder.Path());
    LanguageSetting::SetLanguage(SystemLanguage::Chinese);
    ClientComponents::RegisterAll();
    for (auto _ : state) {
        engine::SdlApplicationOptions options;
        options.vsync = false;
        options.texts = ClientTexts::Collect(SB_DATA_DIR);
        engine::SdlApplication app(options);
        if (!app.Open()) {
            state.SkipWithError("no window can be opened (run under a display)");
            break;
        }
        // RunFrame takes the place of the bare loop step, so these figures include the window and
        // the font atlas.
        MeasureMemory(
            state, app, [&] { app.RunFrame(1.0f / 60); }, gameServer->Port(), folder.Path());
    }
}
BENCHMARK(BM_ResidentMemoryWindowed)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
