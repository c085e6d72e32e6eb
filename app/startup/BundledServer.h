#pragma once

#include "app/startup/SaveLock.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace server {
class GameServer;
}

// The game server hosted inside the client on loopback, for playing without a remote server.
// It takes the usual port when it is free and any free port otherwise. One runs per save: when
// another client of the user already hosts it, this one joins that server instead.
class BundledServer {
public:
    static constexpr const char* kHost = "127.0.0.1";
    static constexpr const char* kSaveName = "sealbound.db";
    static constexpr const char* kLockName = "sealbound.lock";

    // The save goes into saveFolder (made when missing); the tables come from dataDir. New roles get
    // the stock of startingStockFile when one is named.
    BundledServer(std::filesystem::path saveFolder, std::string dataDir, uint16_t preferredPort,
                  std::string startingStockFile = {});
    ~BundledServer();
    BundledServer(const BundledServer&) = delete;
    BundledServer& operator=(const BundledServer&) = delete;

    // Starts the server, or joins the one another client runs on the same save. Throws when the
    // server cannot start on any port (an unreadable save, missing tables) or the running one
    // never tells its port.
    void Start();
    // Sends the shutdown notice to the client and waits for the loop to end.
    void Stop();

    uint16_t Port() const { return m_Port; }
    // True when another client runs the server and this one only connects to it.
    bool JoinedRunning() const { return m_Joined; }
    std::filesystem::path SavePath() const { return m_SaveFolder / kSaveName; }

private:
    std::unique_ptr<server::GameServer> StartOn(uint16_t port) const;
    uint16_t WaitForRunningPort() const;

    std::filesystem::path m_SaveFolder;
    std::string m_DataDir;
    std::string m_StartingStockFile;
    uint16_t m_PreferredPort;
    uint16_t m_Port = 0;
    bool m_Joined = false;
    SaveLock m_Lock;
    std::unique_ptr<server::GameServer> m_Server;
};
