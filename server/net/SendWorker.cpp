/*
 * Writes frames to sockets on its own thread. Send queues a job under m_Mutex, Run swaps the whole
 * queue out and writes it unlocked, and the results of that batch go back as one handler posted to
 * the loop, where each Done runs. Jobs still queued when the worker is destroyed are dropped
 * without a call to Done.
 */
#include "server/net/SendWorker.h"

#include "server/core/ThreadName.h"

#include <asio/post.hpp>

#include <sys/socket.h>
#include <sys/uio.h>

#include <array>
#include <cerrno>
#include <utility>

namespace server {

namespace {

constexpr size_t kPartsPerCall = 64;

} // namespace

// The thread starts here, so m_Thread must stay the last member: Run uses the others at once.
SendWorker::SendWorker(asio::io_context& loop) : m_Loop(loop), m_Thread([this] { Run(); }) {}

SendWorker::~SendWorker() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    m_Wake.notify_one();
    m_Thread.join();
}

void SendWorker::Send(int socket, std::vector<std::vector<uint8_t>> frames, Done done) {
    bool wake = false;
    {
        std::lock_guard lock(m_Mutex);
        m_Jobs.push_back({socket, std::move(frames), std::move(done)});
        // Only the first job after the worker went idle notifies; of three Sends before it wakes,
        // the second and third find m_Idle false and skip the notification.
        wake = std::exchange(m_Idle, false);
    }
    if (wake)
        m_Wake.notify_one();
}

void SendWorker::Run() {
    NameThisThread("sb-send");
    std::vector<Job> jobs;
    for (;;) {
        {
            std::unique_lock lock(m_Mutex);
            m_Idle = true;
            m_Wake.wait(lock, [this] { return m_Stopping || !m_Jobs.empty(); });
            m_Idle = false;
            if (m_Stopping)
                return;
            jobs.swap(m_Jobs);
        }
        std::vector<Finished> finished;
        finished.reserve(jobs.size());
        for (Job& job : jobs)
            finished.push_back({Write(job.socket, job.frames), std::move(job.done)});
        jobs.clear();
        asio::post(m_Loop, [alive = std::weak_ptr<bool>(m_Alive), finished = std::move(finished)]() mutable {
            if (alive.expired())
                return;
            for (Finished& each : finished)
                each.done(std::move(each.result));
        });
    }
}

SendResult SendWorker::Write(int socket, std::vector<std::vector<uint8_t>>& frames) {
    SendResult result;
    size_t first = 0;  // the first frame not sent whole
    size_t offset = 0; // bytes of it already sent
    while (first < frames.size()) {
        std::array<iovec, kPartsPerCall> parts{};
        size_t count = 0;
        for (size_t i = first; i < frames.size() && count < parts.size(); ++i, ++count) {
            const size_t skip = i == first ? offset : 0;
            parts[count] = {frames[i].data() + skip, frames[i].size() - skip};
        }
        msghdr message{};
        message.msg_iov = parts.data();
        message.msg_iovlen = count;
        const ssize_t sent = ::sendmsg(socket, &message, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0) {
            // A full socket buffer is not an error: it leaves error at 0, with complete false.
            result.error = errno == EAGAIN || errno == EWOULDBLOCK ? 0 : errno;
            break;
        }
        result.written += static_cast<size_t>(sent);
        // With frames of 10 and 20 bytes and 15 taken, the first is passed whole and offset
        // becomes 5, so the next call starts 5 bytes into the second.
        for (size_t left = static_cast<size_t>(sent); first < frames.size();) {
            const size_t rest = frames[first].size() - offset;
            if (left < rest) {
                offset += left;
                break;
            }
            left -= rest;
            offset = 0;
            ++first;
        }
    }
    result.complete = first == frames.size();
    if (!result.complete) {
        // first is below frames.size() here, so after the sent frames are erased front() exists
        // and loses its sent bytes.
        frames.erase(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(first));
        frames.front().erase(frames.front().begin(),
                             frames.front().begin() + static_cast<std::ptrdiff_t>(offset));
        result.frames = std::move(frames);
    }
    return result;
}

} // namespace server
