#include "server/storage/WalCheckpointer.h"

#include "base/Log.h"
#include "server/storage/Statement.h"

#include <sqlite3.h>

#include <algorithm>

namespace server {

namespace {

constexpr int64_t kFrameHeader = 24;
constexpr auto kTruncationRetry = std::chrono::milliseconds(10);

// A connection that has not read the database yet has not opened its WAL, and a checkpoint on it
// returns OK without copying anything; reading the schema opens the log for good.
int64_t OpenLogAndReadPageSize(sqlite3* db) {
    Statement schema(db, "SELECT COUNT(*) FROM sqlite_master");
    schema.Step();
    Statement query(db, "PRAGMA page_size");
    return query.Step() ? query.Int(0) : 4096;
}

} // namespace

WalCheckpointer::WalCheckpointer(const std::string& path, std::chrono::milliseconds interval,
                                 int64_t truncateAbove)
    : m_Interval(interval), m_TruncateAbove(truncateAbove) {
    if (sqlite3_open_v2(path.c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        std::string message = m_Db ? sqlite3_errmsg(m_Db) : "out of memory";
        sqlite3_close(m_Db);
        throw StorageError("cannot open " + path + " for checkpoints: " + message);
    }
    // No busy handler: a truncating checkpoint that would have to wait for the loop's write or a
    // reader gives up at once and is tried again next round, instead of holding the write lock
    // while it waits.
    try {
        m_FrameSize = kFrameHeader + OpenLogAndReadPageSize(m_Db);
    } catch (...) {
        sqlite3_close_v2(m_Db);
        throw;
    }
    m_Thread = std::thread([this] { Run(); });
}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    m_Wake.notify_all();
    m_Thread.join();
    sqlite3_close_v2(m_Db);
}

void WalCheckpointer::Run() {
    std::unique_lock lock(m_Mutex);
    std::chrono::milliseconds wait = m_Interval;
    while (!m_Wake.wait_for(lock, wait, [this] { return m_Stopping; })) {
        // A truncation finds its moment only between two of the loop's writes: while the log is
        // past its bound, it is tried again soon, not in a second.
        wait = CheckpointLocked() > m_TruncateAbove ? std::min(m_Interval, kTruncationRetry) : m_Interval;
    }
}

int64_t WalCheckpointer::CheckpointNow() {
    std::lock_guard lock(m_Mutex);
    return CheckpointLocked();
}

int64_t WalCheckpointer::CheckpointLocked() {
    int frames = Checkpoint(SQLITE_CHECKPOINT_PASSIVE);
    if (frames < 0 || frames * m_FrameSize <= m_TruncateAbove)
        return frames < 0 ? -1 : frames * m_FrameSize;
    // The time it takes bounds how long a commit of the loop may wait for it.
    auto began = std::chrono::steady_clock::now();
    int left = Checkpoint(SQLITE_CHECKPOINT_TRUNCATE);
    if (left == 0) {
        auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
        Log::Info("WAL emptied at " + std::to_string(frames * m_FrameSize >> 20) + " MiB in " +
                  std::to_string(took.count()) + " ms");
    }
    return left < 0 ? -1 : left * m_FrameSize;
}

int WalCheckpointer::Checkpoint(int mode) {
    int logFrames = 0;
    int rc = sqlite3_wal_checkpoint_v2(m_Db, nullptr, mode, &logFrames, nullptr);
    if (rc == SQLITE_OK || rc == SQLITE_BUSY)
        return logFrames;
    Log::Error(std::string("WAL checkpoint failed: ") + sqlite3_errmsg(m_Db));
    return -1;
}

} // namespace server
