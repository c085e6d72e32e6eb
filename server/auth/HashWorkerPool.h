#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

// A few threads for the slow password work. The thread count bounds how many hashes run at once
// (argon2id takes its memory limit per hash); the queue bound refuses work beyond that backlog.
class HashWorkerPool {
public:
    HashWorkerPool(size_t threads, size_t maxQueued);
    ~HashWorkerPool();
    HashWorkerPool(const HashWorkerPool&) = delete;
    HashWorkerPool& operator=(const HashWorkerPool&) = delete;

    // False when the backlog is full; the job is then not run.
    bool Submit(std::function<void()> job);

private:
    void Work();

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<std::function<void()>> m_Jobs;
    size_t m_MaxQueued;
    bool m_Stopping = false;
    std::vector<std::thread> m_Threads;
};

} // namespace server
