#include "app/startup/BundledServer.h"

#include "base/Log.h"
#include "server/GameServer.h"

#include <exception>

BundledServer::BundledServer(std::filesystem::path saveFolder, std::string dataDir, uint16_t preferredPort)
    : m_SaveFolder(std::move(saveFolder)), m_DataDir(std::move(dataDir)), m_PreferredPort(preferredPort) {}

BundledServer::~BundledServer() {
    Stop();
}

std::unique_ptr<server::GameServer> BundledServer::StartOn(uint16_t port) const {
    server::ServerOptions options;
    options.listenAddress = kHost;
    options.port = port;
    options.dbPath = SavePath().string();
    options.dataDir = m_DataDir;
    auto gameServer = std::make_unique<server::GameServer>(options);
    gameServer->Start();
    return gameServer;
}

void BundledServer::Start() {
    std::filesystem::create_directories(m_SaveFolder);
    try {
        m_Server = StartOn(m_PreferredPort);
    } catch (const std::exception& error) {
        Log::Info("bundled server cannot take port " + std::to_string(m_PreferredPort) + " (" + error.what() +
                  "); taking a free one");
        m_Server = StartOn(0);
    }
    m_Port = m_Server->Port();
    Log::Info("bundled server on " + std::string(kHost) + ":" + std::to_string(m_Port) + ", save " +
              SavePath().string());
}

void BundledServer::Stop() {
    if (!m_Server)
        return;
    m_Server->RequestShutdown();
    m_Server->Wait();
    m_Server.reset();
}
