/*
 * Hosts a ServerCore on one loop thread and hands work from other threads to it by posting.
 * Shutdown runs on the loop as well: the core drains and is destroyed, then the signal wait and
 * the work guard are released, which lets run() return and Wait join the thread.
 */
#include "server/GameServer.h"

#include "server/ServerCore.h"
#include "server/core/ThreadName.h"

#include <asio/post.hpp>

#include <csignal>

namespace server {

GameServer::GameServer(ServerOptions options) : m_Options(std::move(options)) {}

GameServer::~GameServer() {
    Stop();
}

void GameServer::StopOnSignals() {
    m_Signals.emplace(m_Loop, SIGINT, SIGTERM);
    m_Signals->async_wait([this](const asio::error_code& error, int) {
        // Cancelling the wait during shutdown also lands here, with an error set.
        if (!error)
            RequestShutdown();
    });
}

void GameServer::Start() {
    m_Core = std::make_unique<ServerCore>(m_Loop, m_Options);
    m_Port = m_Core->Port();
    // Keeps run() from returning while no handler is pending.
    m_KeepRunning.emplace(m_Loop.get_executor());
    m_Core->Start();
    m_Thread = std::thread([this] {
        NameThisThread("sb-game");
        m_Loop.run();
    });
}

void GameServer::RequestShutdown() {
    asio::post(m_Loop, [this] {
        if (!m_Core)
            return;
        m_Core->BeginShutdown([this] {
            // Posted, so that the core is not destroyed under its own call.
            asio::post(m_Loop, [this] {
                m_Core.reset();
                if (m_Signals)
                    m_Signals->cancel();
                m_KeepRunning.reset();
            });
        });
    });
}

void GameServer::Wait() {
    if (m_Thread.joinable())
        m_Thread.join();
}

void GameServer::Stop() {
    // Makes Stop harmless before Start and after Wait.
    if (!m_Thread.joinable())
        return;
    RequestShutdown();
    Wait();
}

void GameServer::CheckTimeouts() {
    asio::post(m_Loop, [this] {
        if (m_Core)
            m_Core->CheckTimeouts();
    });
}

} // namespace server
