#pragma once

#include "server/core/Clock.h"
#include "server/net/ReplyGate.h"
#include "server/net/SessionHost.h"
#include "server/net/SessionLimits.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace server {

class NetLoop;

enum class HandshakeStage { AwaitingHand1, AwaitingHand3, Done };

// One client on the game loop: its handshake and login, the frames it sends (held while the gate
// is closed) and the login deadline. Its socket is a Connection of the same id on the sockets'
// loop, reached through NetLoop's commands. Lives on the game loop.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(uint64_t id, std::string peerAddress, SessionHost& host, NetLoop& net,
            const SessionLimits& limits, const Clock& clock, ReplyGate& gate);

    // Queued for writing, or held while the gate is closed.
    void Send(std::vector<uint8_t> frame);
    void ReleaseHeld();
    void DropHeld(const std::string& reason);
    // Stops taking requests, writes what is queued, then closes.
    void CloseAfterFlush();
    void Close(const std::string& reason);
    // The socket closed (its loop logged why).
    void OnConnectionClosed();
    void CheckTimeouts(Clock::TimePoint now);

    uint64_t Id() const { return m_Id; }
    const std::string& PeerAddress() const { return m_PeerAddress; }
    bool IsOpen() const { return m_Open; }
    bool IsClosing() const { return m_Closing; }

    HandshakeStage handshake = HandshakeStage::AwaitingHand1;
    int32_t accountId = -1; // also the role id: an account has at most one role, with the same id
    bool authPending = false;

private:
    void Finish();

    uint64_t m_Id;
    std::string m_PeerAddress;
    SessionHost& m_Host;
    NetLoop& m_Net;
    std::chrono::nanoseconds m_LoginTimeout;
    ReplyGate& m_Gate;
    std::vector<std::vector<uint8_t>> m_Held;
    bool m_Open = true;
    bool m_Closing = false;
    Clock::TimePoint m_StartedAt;
};

} // namespace server
