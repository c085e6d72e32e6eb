#pragma once

#include <cstdint>
#include <optional>
#include <string>

// How the program was asked to run.
struct ClientOptions {
    static constexpr uint16_t kDefaultPort = 11086;
    static constexpr float kDefaultTimeoutSeconds = 120.0f;
    static constexpr int kMostFramesPerSecond = 1000;

    // Empty: host the bundled server in-process on loopback.
    std::string serverHost;
    uint16_t serverPort = kDefaultPort;
    bool headless = false;
    // Empty: no autoplay; otherwise the goal to reach.
    std::string autoplayGoal;
    std::string account;
    std::string password;
    float timeoutSeconds = kDefaultTimeoutSeconds;
    // Empty: the data folder beside the executable.
    std::string dataDir;
    // Empty: the device's language.
    std::string language;
    // Nothing: the stored preference, else the default cap. 0: no cap.
    std::optional<int> framesPerSecond;
    // Empty: none. The bundled server's stock for the roles created while it runs.
    std::string startingStockFile;

    bool PlaysItself() const { return !autoplayGoal.empty(); }
    bool HostsServer() const { return serverHost.empty(); }
};
