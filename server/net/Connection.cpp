/*
 * Runs one socket through a loop of asynchronous reads and a chain of writes with one send
 * outstanding at a time. Complete frames go decoded to the host before the next read begins.
 * Writes go to the SendWorker first, and what it could not write is finished by async_write on
 * this loop. Both ways of closing pass through Shut, which clears m_Open; the callbacks check that
 * flag before they go on. The object must be owned by a shared_ptr before Start, because pending
 * handlers keep it alive through shared_from_this.
 */
#include "server/net/Connection.h"

#include "base/Log.h"

#include <system_error>
#include <utility>

namespace server {

Connection::Connection(asio::ip::tcp::socket socket, uint64_t id, ConnectionSlot slot,
                       std::shared_ptr<FrameMemory> frameMemory, const Parts& parts)
    : m_Socket(std::move(socket)), m_Id(id), m_Limits(parts.limits), m_Clock(parts.clock),
      m_Sender(parts.sender), m_Host(parts.host), m_Cutter(std::move(frameMemory)), m_Slot(std::move(slot)) {
    m_LastFrameAt = m_RateWindowStart = m_Clock.Now();
}

void Connection::Start() {
    asio::error_code ignored;
    m_Socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    ReadMore();
}

void Connection::ReadMore() {
    std::span<uint8_t> space = m_Cutter.WritableSpan();
    // The span is also empty when a request handler closed the connection during OnRead, since
    // Shut released the cutter; Close then does nothing.
    if (space.empty()) {
        Close("unfinished frames of all sessions hold the most memory allowed");
        return;
    }
    m_Socket.async_read_some(
        asio::buffer(space.data(), space.size()),
        [self = shared_from_this()](const asio::error_code& error, std::size_t bytes) {
            if (!self->m_Open)
                return;
            if (error) {
                // Once draining, any read error counts as the close being waited for.
                self->Close(self->m_Draining || error == asio::error::eof ? "peer closed" : error.message());
                return;
            }
            self->OnRead(bytes);
        });
}

void Connection::OnRead(std::size_t bytes) {
    Clock::TimePoint now = m_Clock.Now();
    m_Cutter.Commit(bytes);
    for (std::span<const uint8_t> frame = m_Cutter.NextFrame(); !frame.empty();
         frame = m_Cutter.NextFrame()) {
        m_LastFrameAt = now;
        // Bytes left after a complete frame belong to a new one, so its slow-frame time starts
        // afresh below. Without a complete frame the old start stands, and trickling bytes does
        // not extend the time.
        m_HasPartial = false;
        if (!CountFrame(now))
            return;
        // After CloseAfterFlush, frames are still cut and counted, so that input keeps being read,
        // but no longer handed on.
        if (!m_Closing)
            m_Host.OnRequest(*this, RequestDecoder::Decode(frame));
    }
    if (m_Cutter.HasPartialFrame() && !m_HasPartial) {
        m_HasPartial = true;
        m_PartialSince = now;
    }
    ReadMore();
}

// Counts in windows that open with the first frame a second or more after the last window began.
// With a limit of 5, the sixth frame in a window closes the connection.
bool Connection::CountFrame(Clock::TimePoint now) {
    if (now - m_RateWindowStart >= std::chrono::seconds(1)) {
        m_RateWindowStart = now;
        m_FramesInWindow = 0;
    }
    if (++m_FramesInWindow <= m_Limits.maxFramesPerSecond)
        return true;
    Close("more than " + std::to_string(m_Limits.maxFramesPerSecond) + " frames in a second");
    return false;
}

void Connection::CheckTimeouts(Clock::TimePoint now) {
    if (!m_Open)
        return;
    // The wait for the peer's close borrows slowFrameTimeout. The idle rule looks at complete
    // frames only, and its message turns nanoseconds into seconds: 30000000000 becomes 30.
    if (m_Draining && now - m_DrainingSince >= m_Limits.slowFrameTimeout)
        Close("closed by the server");
    else if (now - m_LastFrameAt >= m_Limits.idleTimeout)
        Close("no frame for " + std::to_string(m_Limits.idleTimeout.count() / 1000000000) + " s");
    else if (m_HasPartial && now - m_PartialSince >= m_Limits.slowFrameTimeout)
        Close("a frame arrived too slowly");
}

// Frames are still accepted between CloseAfterFlush and the half-close, and go out before it.
// During a write they only queue, and WriteNext picks them up.
void Connection::Send(std::vector<std::vector<uint8_t>> frames) {
    if (!m_Open || m_Draining)
        return;
    for (std::vector<uint8_t>& frame : frames) {
        if (!Enqueue(std::move(frame)))
            return;
    }
    if (!m_Writing)
        WriteNext();
}

bool Connection::Enqueue(std::vector<uint8_t> frame) {
    // Counts bytes in flight as well: with a limit of 1000 and 900 outstanding, a frame of 100
    // fits and one of 101 closes the connection.
    m_QueuedBytes += frame.size();
    if (m_QueuedBytes > m_Limits.maxQueuedWriteBytes) {
        Close("the peer does not read its replies");
        return false;
    }
    m_WriteQueue.push_back(std::move(frame));
    return true;
}

void Connection::WriteNext() {
    if (m_WriteQueue.empty()) {
        m_Writing = false;
        if (m_Closing && !m_Draining)
            FinishClose();
        return;
    }
    m_Writing = true;
    // Unlike m_Writing, which also covers async_write, this marks the time the worker holds the
    // raw handle. Closing it then could let the system reuse the handle for another socket.
    m_SendInFlight = true;
    m_Sender.Send(m_Socket.native_handle(), std::exchange(m_WriteQueue, {}),
                  [self = shared_from_this()](SendResult result) { self->OnSent(std::move(result)); });
}

void Connection::OnSent(SendResult result) {
    m_SendInFlight = false;
    if (!m_Open) {
        // Closed while the sending thread still wrote to the socket.
        asio::error_code ignored;
        m_Socket.close(ignored);
        return;
    }
    // Must come after the m_Open check: Shut zeroes the count, and a subtraction from zero would
    // wrap. If 600 of 1000 bytes were written, 400 stay counted until async_write ends.
    m_QueuedBytes -= result.written;
    if (result.complete) {
        WriteNext();
        return;
    }
    if (result.error != 0) {
        Close(std::system_category().message(result.error));
        return;
    }
    // The peer's window is full: the rest waits here for room, ahead of whatever is queued since.
    m_Unsent = std::move(result.frames);
    // The buffers only point into m_Unsent, which must stay unchanged until the handler runs.
    m_UnsentBuffers.clear();
    for (const std::vector<uint8_t>& frame : m_Unsent)
        m_UnsentBuffers.push_back(asio::buffer(frame));
    asio::async_write(m_Socket, m_UnsentBuffers,
                      [self = shared_from_this()](const asio::error_code& error, std::size_t bytes) {
                          if (!self->m_Open)
                              return;
                          if (error) {
                              self->Close(error.message());
                              return;
                          }
                          self->m_QueuedBytes -= bytes;
                          self->m_Unsent.clear();
                          self->WriteNext();
                      });
}

void Connection::CloseAfterFlush() {
    if (!m_Open || m_Closing)
        return;
    m_Closing = true;
    // During a write, WriteNext calls FinishClose once the queue is empty.
    if (!m_Writing)
        FinishClose();
}

void Connection::FinishClose() {
    // Half-close and keep reading until the peer closes too: closing with unread input would
    // reset the connection and could destroy the last frames before the peer reads them.
    asio::error_code ignored;
    m_Socket.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    m_Draining = true;
    // CheckTimeouts measures the wait from here, so a peer that never closes cannot hold the
    // connection open.
    m_DrainingSince = m_Clock.Now();
}

void Connection::Close(const std::string& reason) {
    if (!Shut())
        return;
    Log::Info("session " + std::to_string(m_Id) + " closed: " + reason);
    m_Host.OnClosed(*this, true);
}

void Connection::Discard() {
    if (Shut())
        m_Host.OnClosed(*this, false);
}

bool Connection::Shut() {
    if (!m_Open)
        return false;
    // Cleared first, so a repeated close returns early and cancelled handlers stop at their check.
    m_Open = false;
    asio::error_code ignored;
    // The sending thread may still write to the socket: it is closed when that send comes back.
    if (m_SendInFlight)
        m_Socket.cancel(ignored);
    else
        m_Socket.close(ignored);
    m_WriteQueue.clear();
    m_QueuedBytes = 0;
    m_Cutter.Release();
    // The place under the caps is free at once, even while pending handlers keep the object alive.
    m_Slot.Release();
    return true;
}

} // namespace server
