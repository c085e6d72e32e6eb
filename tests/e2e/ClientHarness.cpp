/*
 * Runs the client inside the test process without a window and drives its account screens. The
 * constructor registers components and scenes and loads the start scene; after that nothing moves
 * until a test steps frames through Frame, PumpUntil or Advance. AccountSteps does the clicking
 * and typing and gets its frames through callbacks, so it needs no knowledge of the harness. The
 * destructor clears the process-wide state, which lets the next harness start afresh.
 */
#include "ClientHarness.h"

#include "app/EventCenter.h"
#include "app/startup/ClientComponents.h"
#include "app/startup/ClientScenes.h"
#include "base/TSingleton.h"
#include "config/LanguageSetting.h"
#include "net/socket/NetMsg.h"

#include <thread>

std::filesystem::path ClientHarness::PreferencesFile(const std::filesystem::path& folder) {
    return folder / "preferences.json";
}

ClientHarness::ClientHarness(const std::filesystem::path& folder, uint16_t serverPort,
                             SystemLanguage language) {
    // Chosen before the components and the start scene come up, so they start under this language.
    LanguageSetting::SetLanguage(language);
    ClientComponents::RegisterAll();
    StartupSettings settings;
    settings.dataDir = SB_DATA_DIR;
    settings.serverHost = "127.0.0.1";
    settings.serverPort = serverPort;
    settings.preferencesFile = PreferencesFile(folder);
    settings.protectionKeyFile = folder / "protected.key";
    // Records the request instead of ending the test process. The lambda holds this, so the
    // harness must stay at one address.
    settings.exitAction = [this] { m_ExitRequested = true; };
    ClientScenes::Register(m_App.Scenes(), settings);
    m_App.Scenes().LoadScene(ClientScenes::kStartScene);
    m_Screens = std::make_unique<AutoplayScreens>();
}

ClientHarness::~ClientHarness() {
    // The screen driver goes before the scenes it works on, and the singletons and static state go
    // last, once the scenes are unloaded.
    m_Screens.reset();
    m_App.Scenes().UnloadAll();
    TSingletons::DisposeAll();
    NetMsg::Reset();
    EventCenter::Reset();
    LanguageSetting::Reset();
}

void ClientHarness::Frame(float seconds) {
    m_App.Loop().Step(seconds);
}

bool ClientHarness::PumpUntil(const std::function<bool()>& condition, std::chrono::seconds bound) {
    auto deadline = std::chrono::steady_clock::now() + bound;
    // The condition is tested before the first frame and before the deadline, so one that already
    // holds succeeds without a step.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Frame();
        std::this_thread::yield();
    }
    return true;
}

void ClientHarness::Advance(float seconds, float frame) {
    // The half frame absorbs float rounding: 0.3 seconds in frames of 0.1 gives exactly three
    // steps. The frame length must be above zero or the loop does not end.
    for (float done = 0; done + frame / 2 < seconds; done += frame)
        Frame(frame);
}

bool ClientHarness::RegisterAndLogin(const std::string& account, const std::string& password) {
    return Steps().RegisterAndLogin(account, password);
}

bool ClientHarness::CreateRole(const std::string& name) {
    return Steps().CreateRole(name);
}

AccountSteps ClientHarness::Steps() {
    // The callbacks and the screen reference point into this harness, so the steps must not
    // outlive it. Waits use the default bound of 20 seconds.
    return {*m_Screens, [this] { Frame(); },
            [this](const std::function<bool()>& condition) { return PumpUntil(condition); }};
}

bool AccountSteps::RegisterAndLogin(const std::string& account, const std::string& password) const {
    if (!pumpUntil([&] { return screens.Shown("LoginUI") != nullptr; }) ||
        !screens.Click("LoginUI/BtnRegister"))
        return false;
    // Gives the click a frame to take effect before the next screen is filled in.
    frame();
    if (!screens.Replace("RegisterUI/InputAccount", account) ||
        !screens.Replace("RegisterUI/InputPassword", password) ||
        !screens.Replace("RegisterUI/InputPasswordAgain", password) ||
        !screens.Click("RegisterUI/BtnRegister"))
        return false;
    if (!pumpUntil([&] { return screens.TakeRegisterOK(); }))
        return false;
    frame();
    if (!screens.Replace("LoginUI/InputAccount", account) ||
        !screens.Replace("LoginUI/InputPassword", password) || !screens.Click("LoginUI/BtnLogin"))
        return false;
    std::optional<int> state;
    // Any login answer ends the wait, whatever its state value; the caller learns just that one
    // came.
    return pumpUntil([&] { return (state = screens.TakeLoginOK()).has_value(); });
}

bool AccountSteps::CreateRole(const std::string& name) const {
    if (!pumpUntil([&] { return screens.Shown("UI_CreateRole") != nullptr; }) ||
        !screens.Replace("UI_CreateRole/InputName", name) || !screens.Click("UI_CreateRole/BtnConfirm"))
        return false;
    frame();
    if (!screens.Click("UI_Confirm/BtnSure"))
        return false;
    return pumpUntil([&] { return screens.TakeCreateRoleOK(); });
}
