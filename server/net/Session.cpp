/*
 * Sends a client's frames to its socket as NetLoop commands, or holds them in m_Held while the
 * gate is closed, until the gate calls ReleaseHeld or DropHeld. Whichever side closes first,
 * Finish runs once, guarded by m_Open.
 */
#include "server/net/Session.h"

#include "base/Log.h"
#include "server/net/NetLoop.h"

#include <utility>

namespace server {

Session::Session(uint64_t id, std::string peerAddress, SessionHost& host, NetLoop& net,
                 const SessionLimits& limits, const Clock& clock, ReplyGate& gate)
    : m_Id(id), m_PeerAddress(std::move(peerAddress)), m_Host(host), m_Net(net),
      m_LoginTimeout(limits.loginTimeout), m_Gate(gate), m_StartedAt(clock.Now()) {}

void Session::CheckTimeouts(Clock::TimePoint now) {
    // The timeout counts nanoseconds: 30000000000 is logged as 30 s, and a fraction of a second is
    // cut off.
    if (m_Open && accountId == -1 && now - m_StartedAt >= m_LoginTimeout)
        Close("not logged in within " + std::to_string(m_LoginTimeout.count() / 1000000000) + " s");
}

void Session::Send(std::vector<uint8_t> frame) {
    if (!m_Open)
        return;
    // Held frames also divert new ones: once the gate has opened but before this session is
    // released, a direct send would overtake them.
    if (!m_Gate.IsClosed() && m_Held.empty()) {
        std::vector<std::vector<uint8_t>> frames;
        frames.push_back(std::move(frame));
        m_Net.Command({NetCommand::Kind::Send, m_Id, std::move(frames)});
        return;
    }
    if (m_Held.empty())
        m_Gate.Enlist(shared_from_this());
    m_Held.push_back(std::move(frame));
}

void Session::ReleaseHeld() {
    if (!m_Open || m_Held.empty())
        return;
    // All of them in one send: a turn's answer and pushes cost one system call.
    m_Net.Command({NetCommand::Kind::Send, m_Id, std::exchange(m_Held, {})});
    if (m_Closing)
        m_Net.Command({NetCommand::Kind::CloseAfterFlush, m_Id, {}});
}

void Session::DropHeld(const std::string& reason) {
    m_Held.clear();
    Close(reason);
}

void Session::CloseAfterFlush() {
    if (!m_Open || m_Closing)
        return;
    m_Closing = true;
    // Held frames go out first; their release passes the close on.
    if (m_Held.empty())
        m_Net.Command({NetCommand::Kind::CloseAfterFlush, m_Id, {}});
}

void Session::Close(const std::string& reason) {
    if (!m_Open)
        return;
    Log::Info("session " + std::to_string(m_Id) + " closed: " + reason);
    m_Net.Command({NetCommand::Kind::Close, m_Id, {}});
    Finish();
}

void Session::OnConnectionClosed() {
    if (m_Open)
        Finish();
}

void Session::Finish() {
    // Cleared before the host is told, so that a Send or Close from its OnClosed returns at once.
    m_Open = false;
    m_Held.clear();
    m_Host.OnClosed(*this);
}

} // namespace server
