#pragma once

#include "TestServer.h"

#include "app/startup/AutoplayScreens.h"
#include "app/startup/StartupSettings.h"
#include "config/SystemLanguage.h"
#include "engine/headless/HeadlessApplication.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// Steps through the account screens as a player does; frame runs one frame of no game time and
// pumpUntil waits on a condition with a bound.
struct AccountSteps {
    AutoplayScreens& screens;
    std::function<void()> frame;
    std::function<bool(const std::function<bool()>&)> pumpUntil;

    // Registers through the register screen and logs in through the login screen; true once the
    // login answer came.
    bool RegisterAndLogin(const std::string& account, const std::string& password) const;
    // Fills in the role creation screen and confirms the dialog; true once the role exists.
    bool CreateRole(const std::string& name) const;
};

// The whole client without a window, started as the program starts it, with its preferences in
// the folder. Game time is injected: waiting for the server steps frames without advancing it,
// and Advance moves it on for the timers.
class ClientHarness {
public:
    ClientHarness(const std::filesystem::path& folder, uint16_t serverPort,
                  SystemLanguage language = SystemLanguage::Chinese);
    ~ClientHarness();
    ClientHarness(const ClientHarness&) = delete;
    ClientHarness& operator=(const ClientHarness&) = delete;

    // Frames of no game time until the condition holds or the wall-clock bound passes.
    bool PumpUntil(const std::function<bool()>& condition,
                   std::chrono::seconds bound = std::chrono::seconds(20));
    // Game time moves on in frames of the given length.
    void Advance(float seconds, float frame = 0.1f);
    void Frame(float seconds = 0);

    AutoplayScreens& Screens() { return *m_Screens; }
    bool ExitRequested() const { return m_ExitRequested; }
    static std::filesystem::path PreferencesFile(const std::filesystem::path& folder);

    bool RegisterAndLogin(const std::string& account, const std::string& password);
    bool CreateRole(const std::string& name);

private:
    AccountSteps Steps();

    engine::HeadlessApplication m_App;
    std::unique_ptr<AutoplayScreens> m_Screens;
    bool m_ExitRequested = false;
};
