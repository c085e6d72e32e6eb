/*
 * Runs submitted jobs on a fixed set of threads sharing one locked queue: Submit appends and Work
 * takes from the front, so jobs start in the order they came.
 */
#include "server/auth/HashWorkerPool.h"

namespace server {

HashWorkerPool::HashWorkerPool(size_t threads, size_t maxQueued) : m_MaxQueued(maxQueued) {
    for (size_t i = 0; i < threads; ++i)
        m_Threads.emplace_back([this] { Work(); });
}

HashWorkerPool::~HashWorkerPool() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    // Wakes every waiting thread. Jobs still queued are discarded, since Work looks at the flag
    // before the queue.
    m_Wake.notify_all();
    for (std::thread& thread : m_Threads)
        thread.join();
}

bool HashWorkerPool::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(m_Mutex);
        if (m_Stopping || m_Jobs.size() >= m_MaxQueued)
            return false;
        m_Jobs.push_back(std::move(job));
    }
    m_Wake.notify_one();
    return true;
}

void HashWorkerPool::Work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_Mutex);
            m_Wake.wait(lock, [this] { return m_Stopping || !m_Jobs.empty(); });
            if (m_Stopping)
                return;
            job = std::move(m_Jobs.front());
            m_Jobs.pop_front();
        }
        // Runs unlocked, so a slow hash holds up neither Submit nor the other threads.
        job();
    }
}

} // namespace server
