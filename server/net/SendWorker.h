#pragma once

#include <asio/io_context.hpp>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

// What a send did: the bytes the socket took, and the frames back when it could not take them
// all (the peer's window was full or the socket failed), so that the loop writes the rest.
struct SendResult {
    size_t written = 0;
    int error = 0; // errno of a failed send; 0 when the socket only had no room
    bool complete = false;
    std::vector<std::vector<uint8_t>> frames;
};

// The system calls that write sessions' frames, on a thread of its own: on loopback and local
// networks a send also runs much of the peer's receiving, which made it the loop's largest cost.
// The loop hands over a socket's frames (ordered per socket: a session has one send in flight)
// and gets each result back posted to the loop, several at a time. The socket must stay open
// until its result has come back.
class SendWorker {
public:
    using Done = std::function<void(SendResult)>;

    explicit SendWorker(asio::io_context& loop);
    ~SendWorker();
    SendWorker(const SendWorker&) = delete;
    SendWorker& operator=(const SendWorker&) = delete;

    // Called on the loop; `done` runs on the loop.
    void Send(int socket, std::vector<std::vector<uint8_t>> frames, Done done);

private:
    struct Job {
        int socket = -1;
        std::vector<std::vector<uint8_t>> frames;
        Done done;
    };
    struct Finished {
        SendResult result;
        Done done;
    };

    void Run();
    static SendResult Write(int socket, std::vector<std::vector<uint8_t>>& frames);

    asio::io_context& m_Loop;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::vector<Job> m_Jobs;
    bool m_Idle = false;
    bool m_Stopping = false;
    // Expires with the worker, so that results posted to the loop never run after it.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
    std::thread m_Thread;
};

} // namespace server
