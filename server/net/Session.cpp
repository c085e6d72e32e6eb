#include "server/net/Session.h"

#include "base/Log.h"

#include <system_error>
#include <utility>

namespace server {

Session::Session(asio::ip::tcp::socket socket, uint64_t id, SessionHost& host, const SessionLimits& limits,
                 const Clock& clock, ReplyGate& gate, SendWorker& sender, ConnectionSlot slot,
                 std::shared_ptr<FrameMemory> frameMemory)
    : m_Socket(std::move(socket)), m_Id(id), m_Host(host), m_Limits(limits), m_Clock(clock), m_Gate(gate),
      m_Sender(sender), m_Cutter(std::move(frameMemory)), m_Slot(std::move(slot)) {
    m_StartedAt = m_LastFrameAt = m_RateWindowStart = m_Clock.Now();
}

void Session::Start() {
    asio::error_code ignored;
    m_Socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    ReadMore();
}

void Session::ReadMore() {
    std::span<uint8_t> space = m_Cutter.WritableSpan();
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
                self->Close(self->m_Draining || error == asio::error::eof ? "peer closed" : error.message());
                return;
            }
            self->OnRead(bytes);
        });
}

void Session::OnRead(std::size_t bytes) {
    Clock::TimePoint now = m_Clock.Now();
    m_Cutter.Commit(bytes);
    for (std::span<const uint8_t> frame = m_Cutter.NextFrame(); !frame.empty();
         frame = m_Cutter.NextFrame()) {
        m_LastFrameAt = now;
        m_HasPartial = false;
        if (!CountFrame(now))
            return;
        if (!m_Closing)
            m_Host.OnFrame(*this, frame);
        if (!m_Open)
            return;
    }
    if (m_Cutter.HasPartialFrame() && !m_HasPartial) {
        m_HasPartial = true;
        m_PartialSince = now;
    }
    ReadMore();
}

bool Session::CountFrame(Clock::TimePoint now) {
    if (now - m_RateWindowStart >= std::chrono::seconds(1)) {
        m_RateWindowStart = now;
        m_FramesInWindow = 0;
    }
    if (++m_FramesInWindow <= m_Limits.maxFramesPerSecond)
        return true;
    Close("more than " + std::to_string(m_Limits.maxFramesPerSecond) + " frames in a second");
    return false;
}

void Session::CheckTimeouts(Clock::TimePoint now) {
    if (!m_Open)
        return;
    if (m_Draining && now - m_DrainingSince >= m_Limits.slowFrameTimeout)
        Close("closed by the server");
    else if (accountId == -1 && now - m_StartedAt >= m_Limits.loginTimeout)
        Close("not logged in within " + std::to_string(m_Limits.loginTimeout.count() / 1000000000) + " s");
    else if (now - m_LastFrameAt >= m_Limits.idleTimeout)
        Close("no frame for " + std::to_string(m_Limits.idleTimeout.count() / 1000000000) + " s");
    else if (m_HasPartial && now - m_PartialSince >= m_Limits.slowFrameTimeout)
        Close("a frame arrived too slowly");
}

void Session::Send(std::vector<uint8_t> frame) {
    if (!m_Open)
        return;
    if (!m_Gate.IsClosed() && m_Held.empty()) {
        Queue(std::move(frame));
        return;
    }
    if (m_Held.empty())
        m_Gate.Enlist(shared_from_this());
    m_Held.push_back(std::move(frame));
}

void Session::ReleaseHeld() {
    // All of them in one send: a turn's answer and pushes cost one system call.
    for (std::vector<uint8_t>& frame : std::exchange(m_Held, {})) {
        if (!Enqueue(std::move(frame)))
            return;
    }
    if (!m_Writing)
        WriteNext();
}

void Session::DropHeld(const std::string& reason) {
    m_Held.clear();
    Close(reason);
}

void Session::Queue(std::vector<uint8_t> frame) {
    if (Enqueue(std::move(frame)) && !m_Writing)
        WriteNext();
}

bool Session::Enqueue(std::vector<uint8_t> frame) {
    m_QueuedBytes += frame.size();
    if (m_QueuedBytes > m_Limits.maxQueuedWriteBytes) {
        Close("the peer does not read its replies");
        return false;
    }
    m_WriteQueue.push_back(std::move(frame));
    return true;
}

void Session::WriteNext() {
    if (m_WriteQueue.empty()) {
        m_Writing = false;
        if (m_Closing)
            FinishClose();
        return;
    }
    m_Writing = true;
    m_SendInFlight = true;
    m_Sender.Send(m_Socket.native_handle(), std::exchange(m_WriteQueue, {}),
                  [self = shared_from_this()](SendResult result) { self->OnSent(std::move(result)); });
}

void Session::OnSent(SendResult result) {
    m_SendInFlight = false;
    if (!m_Open) {
        // Closed while the sending thread still wrote to the socket.
        asio::error_code ignored;
        m_Socket.close(ignored);
        return;
    }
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

void Session::CloseAfterFlush() {
    if (!m_Open || m_Closing)
        return;
    m_Closing = true;
    // Held frames go out first; the write that carries them finishes the close.
    if (!m_Writing && m_Held.empty())
        FinishClose();
}

void Session::FinishClose() {
    // Half-close and keep reading until the peer closes too: closing with unread input would
    // reset the connection and could destroy the last frames before the peer reads them.
    asio::error_code ignored;
    m_Socket.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    m_Draining = true;
    m_DrainingSince = m_Clock.Now();
}

void Session::Close(const std::string& reason) {
    if (!m_Open)
        return;
    m_Open = false;
    Log::Info("session " + std::to_string(m_Id) + " closed: " + reason);
    asio::error_code ignored;
    // The sending thread may still write to the socket: it is closed when that send comes back.
    if (m_SendInFlight)
        m_Socket.cancel(ignored);
    else
        m_Socket.close(ignored);
    m_Held.clear();
    m_WriteQueue.clear();
    m_QueuedBytes = 0;
    m_Cutter.Release();
    m_Slot.Release();
    m_Host.OnClosed(*this);
}

} // namespace server
