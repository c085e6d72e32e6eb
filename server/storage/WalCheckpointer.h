#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace server {

// Copies the WAL back into the database file on a thread of its own, with its own connection, so
// that the event loop never waits for the checkpoint's writes and fsyncs. The loop's connection
// has automatic checkpoints turned off; passive checkpoints never block its commits.
class WalCheckpointer {
public:
    WalCheckpointer(const std::string& path, std::chrono::milliseconds interval);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

private:
    void Run();

    sqlite3* m_Db = nullptr;
    std::chrono::milliseconds m_Interval;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_Stopping = false;
    std::thread m_Thread;
};

} // namespace server
