#pragma once

#include "server/ServerOptions.h"

#include <asio/io_context.hpp>
#include <asio/signal_set.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

namespace server {

class ServerCore;

// The game server as a library: its game loop runs on a thread of its own (and the sockets' loop
// on another), so the client can host it in-process and the program can wait on it. Every method may be
// called from any thread except where noted.
class GameServer {
public:
    explicit GameServer(ServerOptions options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Opens the save and the listening socket (throws on failure), then starts the loop thread.
    void Start();
    // SIGINT and SIGTERM begin the shutdown. Call before Start.
    void StopOnSignals();
    // The port actually bound (useful with port 0).
    uint16_t Port() const { return m_Port; }

    // Sends CloseServer_S2C to every session, lets them drain briefly, closes the save.
    void RequestShutdown();
    void Wait();
    void Stop();

    // Runs the idle, flood and slow-frame checks now (they also run every sweep interval).
    void CheckTimeouts();

private:
    ServerOptions m_Options;
    asio::io_context m_Loop{1};
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> m_KeepRunning;
    std::optional<asio::signal_set> m_Signals;
    std::unique_ptr<ServerCore> m_Core;
    std::thread m_Thread;
    uint16_t m_Port = 0;
};

} // namespace server
