#pragma once

#include "app/startup/AutoplayScreens.h"
#include "app/startup/StartupSettings.h"
#include "engine/headless/HeadlessApplication.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace server {
class GameServer;
}

// A folder of its own for one test, removed afterwards.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

// The real game server in this process, on a free port of loopback, with a save in the folder.
class InProcessServer {
public:
    explicit InProcessServer(const std::filesystem::path& folder);
    ~InProcessServer();
    uint16_t Port() const;

private:
    std::unique_ptr<server::GameServer> m_Server;
};

// The whole client without a window, started as the program starts it, with its preferences in
// the folder. Game time is injected: waiting for the server steps frames without advancing it,
// and Advance moves it on for the timers.
class ClientHarness {
public:
    ClientHarness(const std::filesystem::path& folder, uint16_t serverPort);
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

    // Registers through the register screen and logs in through the login screen; true once the
    // login answer came.
    bool RegisterAndLogin(const std::string& account, const std::string& password);
    // Fills in the role creation screen and confirms the dialog; true once the role exists.
    bool CreateRole(const std::string& name);

private:
    engine::HeadlessApplication m_App;
    std::unique_ptr<AutoplayScreens> m_Screens;
    bool m_ExitRequested = false;
};
