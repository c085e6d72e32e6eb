#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace server {

// Copies the WAL back into the database file on a thread of its own, with its own connection, so
// that the event loop never waits for the checkpoint's writes and fsyncs. The loop's connection
// has automatic checkpoints turned off; passive checkpoints never block its commits.
//
// Under a steady stream of commits a passive checkpoint rarely finds the log fully copied when the
// next commit starts, so the log would keep growing. Once it passes `truncateAbove` bytes a
// truncating checkpoint follows. It waits for nothing: when the loop is writing or reading it
// gives up (having copied what it could) and is tried again 10 ms later, until it finds the
// moment between two writes; it then holds back the loop's next commit only while it copies what
// came since and empties the file. The WAL thus stays under `truncateAbove` plus what the
// commits write until that moment.
class WalCheckpointer {
public:
    WalCheckpointer(const std::string& path, std::chrono::milliseconds interval, int64_t truncateAbove);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // One round as the thread runs it every interval; returns the log's size in bytes after it.
    int64_t CheckpointNow();

private:
    void Run();
    int64_t CheckpointLocked();
    // Frames in the log after a checkpoint of `mode`; -1 when the checkpoint failed.
    int Checkpoint(int mode);

    sqlite3* m_Db = nullptr;
    std::chrono::milliseconds m_Interval;
    int64_t m_TruncateAbove;
    int64_t m_FrameSize = 0;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_Stopping = false;
    std::thread m_Thread;
};

} // namespace server
