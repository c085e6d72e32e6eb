#pragma once

#include "server/core/Clock.h"
#include "server/core/LogThrottle.h"
#include "server/net/Connection.h"
#include "server/net/ConnectionCaps.h"
#include "server/net/FrameMemory.h"
#include "server/net/Mailbox.h"
#include "server/net/NetTraffic.h"
#include "server/net/SendWorker.h"
#include "server/net/SessionLimits.h"

#include <asio.hpp>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace server {

struct NetLoopParts {
    std::string listenAddress;
    uint16_t port = 0;
    SessionLimits limits;
    const Clock& clock;
    size_t maxConnections;
    size_t maxConnectionsPerAddress;
    size_t maxUnfinishedFrameBytes;
    // Where the connections' openings, decoded requests and closings go.
    Mailbox<NetEvent>& toGame;
};

// The sockets' loop, on a thread of its own beside the game's: it accepts connections under the
// caps, reads, cuts and decodes their frames and hands the requests to the game loop, and writes
// what the game loop sends (the system calls of the writes on the sending thread). The game loop
// reaches it only through Command; a connection's id is its session's.
class NetLoop final : public ConnectionHost {
public:
    // Binds the listening socket; throws when it cannot.
    explicit NetLoop(const NetLoopParts& parts);
    ~NetLoop() override;
    NetLoop(const NetLoop&) = delete;
    NetLoop& operator=(const NetLoop&) = delete;

    uint16_t Port() const { return m_Port; }
    // Starts accepting, and the thread.
    void Start();
    // Any thread.
    void Command(NetCommand command) { m_Commands.Put(std::move(command)); }
    void StopAccepting();
    // Runs the connections' own rules on the loop (idle, slow frame, the wait for a peer's close).
    void CheckTimeouts();

    void OnRequest(Connection& connection, DecodedRequest request) override;
    void OnClosed(Connection& connection, bool tellSession) override;

private:
    void Accept();
    void Admit(asio::ip::tcp::socket socket);
    void RetryAcceptLater(const asio::error_code& error);
    void Carry(std::vector<NetCommand>& commands);

    // First, so that it goes last: what is left on it still holds connections.
    asio::io_context m_Context{1};
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> m_KeepRunning;
    SessionLimits m_Limits;
    const Clock& m_Clock;
    size_t m_MaxConnections;
    size_t m_MaxConnectionsPerAddress;
    Mailbox<NetEvent>& m_ToGame;
    std::shared_ptr<ConnectionCaps> m_Caps;
    std::shared_ptr<FrameMemory> m_FrameMemory;
    LogThrottle m_AcceptFailures;
    LogThrottle m_Refusals;
    asio::ip::tcp::acceptor m_Acceptor;
    asio::steady_timer m_RetryTimer;
    uint16_t m_Port = 0;
    uint64_t m_NextId = 1;
    bool m_Accepting = true;
    std::unordered_map<uint64_t, std::shared_ptr<Connection>> m_Connections;
    Mailbox<NetCommand> m_Commands;
    SendWorker m_Sender;
    std::thread m_Thread;
};

} // namespace server
