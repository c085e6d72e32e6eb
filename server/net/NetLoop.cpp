/*
 * Runs the listening socket and its connections on one io_context thread. An accepted socket
 * passes the caps, gets an id and becomes a Connection in m_Connections; its opening, requests and
 * closing go to the game loop through m_ToGame, and commands come back in batches to Carry.
 * m_Connections and m_Accepting belong to that thread and have no lock, which is why StopAccepting
 * and CheckTimeouts post their work. Start may be called only once.
 */
#include "server/net/NetLoop.h"

#include "base/Log.h"
#include "server/core/ThreadName.h"

#include <utility>

namespace server {

namespace {

constexpr auto kAcceptRetry = std::chrono::milliseconds(100);
constexpr auto kRepeatedLogPeriod = std::chrono::seconds(10);

// HeldBack(3) gives " (3 more since the last such line)"; 0 adds nothing to the line.
std::string HeldBack(size_t count) {
    return count == 0 ? "" : " (" + std::to_string(count) + " more since the last such line)";
}

} // namespace

NetLoop::NetLoop(const NetLoopParts& parts)
    : m_Limits(parts.limits), m_Clock(parts.clock), m_MaxConnections(parts.maxConnections),
      m_MaxConnectionsPerAddress(parts.maxConnectionsPerAddress), m_ToGame(parts.toGame),
      m_Caps(std::make_shared<ConnectionCaps>(parts.maxConnections, parts.maxConnectionsPerAddress)),
      m_FrameMemory(std::make_shared<FrameMemory>(parts.maxUnfinishedFrameBytes)),
      m_AcceptFailures(kRepeatedLogPeriod), m_Refusals(kRepeatedLogPeriod), m_Acceptor(m_Context),
      m_RetryTimer(m_Context),
      m_Commands(m_Context, [this](std::vector<NetCommand>& batch) { Carry(batch); }), m_Sender(m_Context) {
    asio::ip::tcp::endpoint endpoint(asio::ip::make_address(parts.listenAddress), parts.port);
    m_Acceptor.open(endpoint.protocol());
    m_Acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true));
    m_Acceptor.bind(endpoint);
    m_Acceptor.listen(asio::socket_base::max_listen_connections);
    // Read back from the socket, since port 0 lets the system pick a free one.
    m_Port = m_Acceptor.local_endpoint().port();
}

NetLoop::~NetLoop() {
    // The thread has to be joined before the members its handlers use are destroyed. stop() makes
    // run() return without waiting for the handlers still queued, and a loop that was never
    // started has no thread to join.
    m_KeepRunning.reset();
    m_Context.stop();
    if (m_Thread.joinable())
        m_Thread.join();
}

void NetLoop::Start() {
    // Keeps run() from returning when nothing is pending, as after StopAccepting with no
    // connection left.
    m_KeepRunning.emplace(m_Context.get_executor());
    Accept();
    m_Thread = std::thread([this] {
        NameThisThread("sb-net");
        m_Context.run();
    });
}

void NetLoop::StopAccepting() {
    asio::post(m_Context, [this] {
        // The flag goes down before the close: closing aborts the pending accept, and its handler
        // must see m_Accepting false, or it would take the abort for a failure and schedule a
        // retry. Standing connections stay.
        m_Accepting = false;
        asio::error_code ignored;
        m_Acceptor.close(ignored);
        m_RetryTimer.cancel();
    });
}

void NetLoop::Accept() {
    m_Acceptor.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
        if (!m_Accepting)
            return;
        if (error) {
            RetryAcceptLater(error);
            return;
        }
        Admit(std::move(socket));
        Accept();
    });
}

void NetLoop::RetryAcceptLater(const asio::error_code& error) {
    // Out of descriptors, the pending connection stays queued; retrying at once would spin.
    if (std::optional<size_t> heldBack = m_AcceptFailures.Pass(m_Clock.Now()))
        Log::Error("accept failed: " + error.message() + HeldBack(*heldBack));
    m_RetryTimer.expires_after(kAcceptRetry);
    m_RetryTimer.async_wait([this](const asio::error_code& cancelled) {
        if (!cancelled && m_Accepting)
            Accept();
    });
}

void NetLoop::Admit(asio::ip::tcp::socket socket) {
    asio::error_code error;
    asio::ip::tcp::endpoint peer = socket.remote_endpoint(error);
    // The peer may be gone already; the socket then closes as it goes out of scope, and no id or
    // slot is used.
    if (error)
        return;
    std::string address = peer.address().to_string();
    ConnectionSlot slot = m_Caps->Admit(address);
    if (!slot.IsHeld()) {
        if (std::optional<size_t> heldBack = m_Refusals.Pass(m_Clock.Now()))
            Log::Info("connection from " + address + " refused: " + std::to_string(m_Caps->Count()) +
                      " of at most " + std::to_string(m_MaxConnections) +
                      " connections stand, or that address has " +
                      std::to_string(m_MaxConnectionsPerAddress) + HeldBack(*heldBack));
        socket.close(error);
        return;
    }
    const uint64_t id = m_NextId++;
    auto connection = std::make_shared<Connection>(std::move(socket), id, std::move(slot), m_FrameMemory,
                                                   Connection::Parts{m_Limits, m_Clock, m_Sender, *this});
    // Stored and announced before Start, so that Opened precedes the connection's requests in the
    // mailbox and OnClosed finds an entry to erase.
    m_Connections.emplace(id, connection);
    m_ToGame.Put({NetEvent::Kind::Opened, id, {}, std::move(address)});
    connection->Start();
}

void NetLoop::CheckTimeouts() {
    asio::post(m_Context, [this] {
        Clock::TimePoint now = m_Clock.Now();
        // Copied because a connection that times out may end in OnClosed, whose erase would upset
        // a loop over the map itself.
        std::vector<std::shared_ptr<Connection>> all;
        all.reserve(m_Connections.size());
        for (const auto& [id, connection] : m_Connections)
            all.push_back(connection);
        for (const std::shared_ptr<Connection>& connection : all)
            connection->CheckTimeouts(now);
    });
}

void NetLoop::Carry(std::vector<NetCommand>& commands) {
    for (NetCommand& command : commands) {
        auto found = m_Connections.find(command.session);
        if (found == m_Connections.end())
            continue;
        // This copy keeps the connection alive if the call below leads to OnClosed, which erases
        // the map's pointer.
        std::shared_ptr<Connection> connection = found->second;
        switch (command.kind) {
        case NetCommand::Kind::Send:
            connection->Send(std::move(command.frames));
            break;
        case NetCommand::Kind::CloseAfterFlush:
            connection->CloseAfterFlush();
            break;
        case NetCommand::Kind::Close:
            connection->Discard();
            break;
        }
    }
}

void NetLoop::OnRequest(Connection& connection, DecodedRequest request) {
    m_ToGame.Put({NetEvent::Kind::Request, connection.Id(), std::move(request), {}});
}

void NetLoop::OnClosed(Connection& connection, bool tellSession) {
    if (tellSession)
        m_ToGame.Put({NetEvent::Kind::Closed, connection.Id(), {}, {}});
    m_Connections.erase(connection.Id());
}

} // namespace server
