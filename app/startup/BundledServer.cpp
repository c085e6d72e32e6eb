/*
 * Hosts the game server inside the client, or joins the one that already runs on the same save.
 * The lock decides which: its holder starts a server and publishes the port, and a client that
 * fails to take it polls for that port. Stop acts only on a server this object started.
 */
#include "app/startup/BundledServer.h"

#include "base/Log.h"
#include "server/GameServer.h"

#include <chrono>
#include <exception>
#include <stdexcept>
#include <thread>

namespace {

// How long a client waits for the server another client is starting to tell its port.
constexpr auto kRunningPortWait = std::chrono::seconds(10);

} // namespace

BundledServer::BundledServer(std::filesystem::path saveFolder, std::string dataDir, uint16_t preferredPort,
                             std::string startingStockFile)
    : m_SaveFolder(std::move(saveFolder)), m_DataDir(std::move(dataDir)),
      m_StartingStockFile(std::move(startingStockFile)), m_PreferredPort(preferredPort),
      m_Lock(m_SaveFolder / kLockName) {}

// Stop does nothing when it has already run, so an explicit call before destruction does no harm.
BundledServer::~BundledServer() {
    Stop();
}

std::unique_ptr<server::GameServer> BundledServer::StartOn(uint16_t port) const {
    server::ServerOptions options;
    options.listenAddress = kHost;
    options.port = port;
    options.dbPath = SavePath().string();
    options.dataDir = m_DataDir;
    options.startingStockFile = m_StartingStockFile;
    // When Start throws, the local pointer destroys the half-started server, which lets the caller
    // try another port.
    auto gameServer = std::make_unique<server::GameServer>(options);
    gameServer->Start();
    return gameServer;
}

void BundledServer::Start() {
    // Comes before the lock, whose file lies in this folder.
    std::filesystem::create_directories(m_SaveFolder);
    if (!m_Lock.TryTake()) {
        m_Port = WaitForRunningPort();
        // m_Server stays null on this path, so Stop leaves the other client's server running.
        m_Joined = true;
        Log::Info("the game is already running with save " + SavePath().string() +
                  "; joining its server on " + kHost + ":" + std::to_string(m_Port));
        return;
    }
    // The save holds the password hashes: owner-only, also for a save made by an older version.
    std::error_code error;
    if (std::filesystem::exists(SavePath(), error))
        std::filesystem::permissions(
            SavePath(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, error);
    try {
        m_Server = StartOn(m_PreferredPort);
    } catch (const std::exception& error) {
        // Any exception leads here, not just a taken port. A cause such as an unreadable save
        // makes the second attempt throw as well, and that one leaves Start.
        Log::Info("bundled server cannot take port " + std::to_string(m_PreferredPort) + " (" + error.what() +
                  "); taking a free one");
        m_Server = StartOn(0);
    }
    // Asked from the server, because after StartOn(0) the system has picked the port. It is
    // published only once the server has started.
    m_Port = m_Server->Port();
    m_Lock.PublishPort(m_Port);
    Log::Info("bundled server on " + std::string(kHost) + ":" + std::to_string(m_Port) + ", save " +
              SavePath().string());
}

uint16_t BundledServer::WaitForRunningPort() const {
    // The steady clock keeps the wait at ten seconds even when the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + kRunningPortWait;
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::optional<uint16_t> port = m_Lock.ReadPort())
            return *port;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error("the game is already running with save " + SavePath().string() +
                             " but its server does not answer");
}

void BundledServer::Stop() {
    if (!m_Server)
        return;
    // The order matters: the request ends the loop, Wait lets it finish, and only then is the
    // server destroyed.
    m_Server->RequestShutdown();
    m_Server->Wait();
    m_Server.reset();
}
