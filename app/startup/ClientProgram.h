#pragma once

#include "app/startup/ClientOptions.h"
#include "app/startup/StartupSettings.h"

#include <memory>
#include <string>

class AutoplayDriver;
class BundledServer;

// The `sealbound` program: picks the server (the bundled one or the one given), builds the
// scenes, runs the frame loop with or without a window, and lets autoplay drive it when asked.
class ClientProgram {
public:
    explicit ClientProgram(ClientOptions options);
    ~ClientProgram();

    // The process's exit code: 0 when the run ended normally or reached its autoplay goal.
    int Run();

    // The data folder: --data, or "data" beside the program (or beside its folder).
    static std::string FindDataDir(const ClientOptions& options);

private:
    bool StartServer();
    StartupSettings MakeSettings();
    int RunHeadless();
    int RunWindowed();
    // Called before every frame; true when the run should end.
    bool Done();
    int ExitCode() const;
    void Shutdown();

    ClientOptions m_Options;
    std::string m_DataDir;
    std::string m_Host;
    uint16_t m_Port = 0;
    std::unique_ptr<BundledServer> m_Server;
    std::unique_ptr<AutoplayDriver> m_Autoplay;
    bool m_ExitRequested = false;
};
