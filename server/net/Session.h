#pragma once

#include "server/core/Clock.h"
#include "server/net/ConnectionCaps.h"
#include "server/net/FrameCutter.h"
#include "server/net/ReplyGate.h"
#include "server/net/SendWorker.h"
#include "server/net/SessionHost.h"
#include "server/net/SessionLimits.h"

#include <asio.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace server {

enum class HandshakeStage { AwaitingHand1, AwaitingHand3, Done };

// One client connection: async reads cut into frames, a queue of frames to write, and the
// connection rules (idle, flood, slow frame, a peer that stops reading). Lives on the event loop.
class Session : public std::enable_shared_from_this<Session> {
public:
    // The slot is the session's place under the connection caps; it and the buffer taken from
    // `frameMemory` go back when the session closes.
    Session(asio::ip::tcp::socket socket, uint64_t id, SessionHost& host, const SessionLimits& limits,
            const Clock& clock, ReplyGate& gate, SendWorker& sender, ConnectionSlot slot,
            std::shared_ptr<FrameMemory> frameMemory);

    void Start();
    // Queued for writing, or held while the gate is closed.
    void Send(std::vector<uint8_t> frame);
    void ReleaseHeld();
    void DropHeld(const std::string& reason);
    // Stops reading, writes what is queued, then closes.
    void CloseAfterFlush();
    void Close(const std::string& reason);
    void CheckTimeouts(Clock::TimePoint now);

    uint64_t Id() const { return m_Id; }
    const std::string& PeerAddress() const { return m_Slot.Address(); }
    bool IsOpen() const { return m_Open; }
    bool IsClosing() const { return m_Closing; }
    size_t QueuedBytes() const { return m_QueuedBytes; }

    HandshakeStage handshake = HandshakeStage::AwaitingHand1;
    int32_t accountId = -1; // also the role id: an account has at most one role, with the same id
    bool authPending = false;

private:
    void ReadMore();
    void OnRead(std::size_t bytes);
    bool CountFrame(Clock::TimePoint now);
    void Queue(std::vector<uint8_t> frame);
    // False when the session closed for the queue's size.
    bool Enqueue(std::vector<uint8_t> frame);
    void WriteNext();
    void OnSent(SendResult result);
    void FinishClose();

    asio::ip::tcp::socket m_Socket;
    uint64_t m_Id;
    SessionHost& m_Host;
    SessionLimits m_Limits;
    const Clock& m_Clock;
    ReplyGate& m_Gate;
    SendWorker& m_Sender;

    FrameCutter m_Cutter;
    std::vector<std::vector<uint8_t>> m_Held;
    std::vector<std::vector<uint8_t>> m_WriteQueue; // not yet handed to a send
    // What a send left for want of room in the peer's window, written from the loop.
    std::vector<std::vector<uint8_t>> m_Unsent;
    std::vector<asio::const_buffer> m_UnsentBuffers;
    size_t m_QueuedBytes = 0; // queued and in flight
    bool m_Writing = false;
    bool m_SendInFlight = false; // the sending thread has the socket
    bool m_Open = true;
    bool m_Closing = false;
    bool m_Draining = false;
    Clock::TimePoint m_DrainingSince;

    ConnectionSlot m_Slot;
    Clock::TimePoint m_StartedAt;
    Clock::TimePoint m_LastFrameAt;
    Clock::TimePoint m_PartialSince;
    bool m_HasPartial = false;
    Clock::TimePoint m_RateWindowStart;
    int m_FramesInWindow = 0;
};

} // namespace server
