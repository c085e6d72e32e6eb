#pragma once

#include "server/core/Clock.h"
#include "server/net/ConnectionCaps.h"
#include "server/net/FrameCutter.h"
#include "server/net/RequestDecoder.h"
#include "server/net/SendWorker.h"
#include "server/net/SessionLimits.h"

#include <asio.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace server {

class Connection;

// What a connection reports to the sockets' loop that owns it; called on that loop.
class ConnectionHost {
public:
    virtual ~ConnectionHost() = default;
    virtual void OnRequest(Connection& connection, DecodedRequest request) = 0;
    // `tellSession` is false when the session closed it (and said why) itself.
    virtual void OnClosed(Connection& connection, bool tellSession) = 0;
};

// The socket of one session on the sockets' loop: reads cut into frames and decoded, the frames to
// write, and the rules of the connection itself (idle, flood, slow frame, a peer that stops
// reading, the wait for the peer's close). Lives on the sockets' loop.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    struct Parts {
        const SessionLimits& limits;
        const Clock& clock;
        SendWorker& sender;
        ConnectionHost& host;
    };

    // The slot is the connection's place under the caps; it and the buffer taken from
    // `frameMemory` go back when the connection closes.
    Connection(asio::ip::tcp::socket socket, uint64_t id, ConnectionSlot slot,
               std::shared_ptr<FrameMemory> frameMemory, const Parts& parts);

    void Start();
    void Send(std::vector<std::vector<uint8_t>> frames);
    // Stops handing frames on, writes what is queued, half-closes, then waits for the peer.
    void CloseAfterFlush();
    // Closes for a reason of its own, logs it and tells the session.
    void Close(const std::string& reason);
    // The session is closed already: only the socket goes.
    void Discard();
    void CheckTimeouts(Clock::TimePoint now);

    uint64_t Id() const { return m_Id; }

private:
    void ReadMore();
    void OnRead(std::size_t bytes);
    bool CountFrame(Clock::TimePoint now);
    // False when the connection closed for the queue's size.
    bool Enqueue(std::vector<uint8_t> frame);
    void WriteNext();
    void OnSent(SendResult result);
    void FinishClose();
    // False when it was closed already.
    bool Shut();

    asio::ip::tcp::socket m_Socket;
    uint64_t m_Id;
    SessionLimits m_Limits;
    const Clock& m_Clock;
    SendWorker& m_Sender;
    ConnectionHost& m_Host;

    FrameCutter m_Cutter;
    std::vector<std::vector<uint8_t>> m_WriteQueue; // not yet handed to a send
    // What a send left for want of room in the peer's window, written from this loop.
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
    Clock::TimePoint m_LastFrameAt;
    Clock::TimePoint m_PartialSince;
    bool m_HasPartial = false;
    Clock::TimePoint m_RateWindowStart;
    int m_FramesInWindow = 0;
};

} // namespace server
