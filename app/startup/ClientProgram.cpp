/*
 * Takes one run of the client from its options to an exit code. Run settles the data folder and
 * the language, starts or picks the server, registers the components and then enters a windowed or
 * a headless loop; both load the start scene and ask Done whether to go on. The server's address,
 * the exit flag and the autoplay driver are members shared by these steps. Their order matters,
 * because MakeSettings copies the data folder, host and port that FindDataDir and StartServer have
 * settled before it.
 */
#include "app/startup/ClientProgram.h"

#include "app/startup/AutoplayDriver.h"
#include "app/startup/BundledServer.h"
#include "app/startup/ClientComponents.h"
#include "app/startup/ClientScenes.h"
#include "app/startup/ClientTexts.h"
#include "base/Log.h"
#include "base/TSingleton.h"
#include "config/LanguageSetting.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/headless/HeadlessApplication.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/UserFolders.h"
#include "engine/sdl/SdlApplication.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <limits>

namespace {

constexpr int kFramesPerSecond = 60;
// The window's frame cap as the player chose it; a number of frames per second, 0 for none.
constexpr const char* kFrameRatePreference = "FrameRate";

// Counts from the steady clock's own epoch, so a value has meaning only as a difference from
// another; setting the system time does not shift it.
double SecondsNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The player's cap; a stored value out of the range --fps takes reads as the default.
int StoredFrameRate() {
    // 0 passes the check because it stands for no cap, while -5 or 1001 reads as 60.
    int stored = engine::PreferenceStore().GetInt(kFrameRatePreference, kFramesPerSecond);
    return stored >= 0 && stored <= ClientOptions::kMostFramesPerSecond ? stored : kFramesPerSecond;
}

void PrintLine(const std::string& line) {
    std::printf("autoplay: %s\n", line.c_str());
    // Flushed per line, so that a reader behind a pipe sees the progress while the run still goes
    // on.
    std::fflush(stdout);
}

} // namespace

ClientProgram::ClientProgram(ClientOptions options) : m_Options(std::move(options)) {}

ClientProgram::~ClientProgram() {
    // Cleans up when Run returned early or threw. After a full run this is the second call, so the
    // steps of Shutdown must bear being repeated.
    Shutdown();
}

std::string ClientProgram::FindDataDir(const ClientOptions& options) {
    if (!options.dataDir.empty())
        return options.dataDir;
    std::error_code error;
    // Linux's link to the running executable. A failure sets the error code instead of throwing
    // and leaves the path empty, which makes both candidates the relative "data".
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    // For a program in /opt/game/bin this tries /opt/game/bin/data, then /opt/game/data. A folder
    // counts only when it has a "json" folder inside.
    for (const auto& candidate : {program / "data", program.parent_path() / "data"})
        if (std::filesystem::is_directory(candidate / "json", error))
            return candidate.string();
    return "data";
}

int ClientProgram::Run() {
    m_DataDir = FindDataDir(m_Options);
    if (auto language = LanguageSetting::FromOption(m_Options.language))
        LanguageSetting::SetLanguage(*language);
    if (!StartServer())
        return 1;
    ClientComponents::RegisterAll();
    if (m_Options.PlaysItself()) {
        AutoplayDriver::Settings settings;
        settings.account = m_Options.account;
        settings.password = m_Options.password;
        settings.timeoutSeconds = m_Options.timeoutSeconds;
        settings.goal = m_Options.autoplayGoal;
        m_Autoplay = std::make_unique<AutoplayDriver>(settings, PrintLine, SecondsNow);
    }
    int code = m_Options.headless ? RunHeadless() : RunWindowed();
    Shutdown();
    return code;
}

bool ClientProgram::StartServer() {
    if (!m_Options.HostsServer()) {
        m_Host = m_Options.serverHost;
        m_Port = m_Options.serverPort;
        return true;
    }
    m_Server = std::make_unique<BundledServer>(engine::UserFolders::Data(), m_DataDir,
                                               ClientOptions::kDefaultPort, m_Options.startingStockFile);
    try {
        m_Server->Start();
    } catch (const std::exception& error) {
        // After a failed start m_Server stays set, so Shutdown still calls Stop on it.
        std::string reason = std::string("the bundled server cannot start: ") + error.what();
        Log::Error(reason);
        std::printf(m_Options.PlaysItself() ? "autoplay failed: %s\n" : "sealbound: %s\n", reason.c_str());
        return false;
    }
    m_Host = BundledServer::kHost;
    // Asked from the server after Start instead of assumed to be kDefaultPort, so the client
    // connects to the port the server reports.
    m_Port = m_Server->Port();
    return true;
}

StartupSettings ClientProgram::MakeSettings() {
    StartupSettings settings;
    settings.dataDir = m_DataDir;
    settings.serverHost = m_Host;
    settings.serverPort = m_Port;
    // Holds this, so the scenes that keep the settings must be gone before the program object is.
    // Both loops see to that by unloading the scenes before they return.
    settings.exitAction = [this] { m_ExitRequested = true; };
    return settings;
}

bool ClientProgram::Done() {
    if (m_Autoplay) {
        // The driver ticks before the exit flag is read, so a goal reached in the frame of an exit
        // request still counts as reached.
        m_Autoplay->Tick();
        if (m_Autoplay->Finished())
            return true;
    }
    return m_ExitRequested;
}

int ClientProgram::ExitCode() const {
    if (!m_Autoplay)
        return 0;
    if (m_Autoplay->Succeeded())
        return 0;
    // An unfinished driver means that something else ended the loop, such as an exit request; for
    // autoplay that is a failure.
    std::string reason =
        m_Autoplay->Finished() ? m_Autoplay->FailureReason() : "the client ended before its goal";
    std::printf("autoplay failed: %s\n", reason.c_str());
    std::fflush(stdout);
    return 1;
}

int ClientProgram::RunHeadless() {
    engine::HeadlessApplication app;
    ClientScenes::Register(app.Scenes(), MakeSettings());
    app.Scenes().LoadScene(ClientScenes::kStartScene);
    // The largest int as limit leaves it to Done, in practice, to end the loop.
    app.RunRealtime([this] { return Done(); }, std::numeric_limits<int>::max(), kFramesPerSecond);
    // Taken while the scenes still exist; they are then unloaded before the application that owns
    // them is destroyed.
    int code = ExitCode();
    app.Scenes().UnloadAll();
    return code;
}

int ClientProgram::RunWindowed() {
    engine::SdlApplicationOptions windowOptions;
    windowOptions.gatherTexts = [dataDir = m_DataDir] { return ClientTexts::Collect(dataDir); };
    windowOptions.fontCacheFile = engine::UserFolders::Cache() / "font-atlas.bin";
    // The option beats the stored preference, and either may be 0 for no cap.
    windowOptions.framesPerSecond = m_Options.framesPerSecond.value_or(StoredFrameRate());
    engine::SdlApplication app(windowOptions);
    if (!app.Open()) {
        std::printf("sealbound: no window can be opened; try --headless\n");
        return 1;
    }
    StartupSettings settings = MakeSettings();
    std::string clips = m_DataDir + "/sounds";
    // A factory, so the backend is built and opened when the start-up flow asks for it. Headless
    // runs set none.
    settings.makeAudioBackend = [clips]() -> std::unique_ptr<engine::AudioBackend> {
        auto backend = std::make_unique<engine::SdlMixerAudioBackend>(clips);
        backend->Open();
        return backend;
    };
    ClientScenes::Register(app.Scenes(), settings);
    app.Scenes().LoadScene(ClientScenes::kStartScene);
    app.Run([this] { return Done(); });
    int code = ExitCode();
    app.Scenes().UnloadAll();
    return code;
}

void ClientProgram::Shutdown() {
    // Users go before what they use: first the driver, then the singletons, and the server last,
    // so that it still runs while they are torn down. With a remote server m_Server is null.
    m_Autoplay.reset();
    TSingletons::DisposeAll();
    if (m_Server)
        m_Server->Stop();
    m_Server.reset();
}
