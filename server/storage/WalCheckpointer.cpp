#include "server/storage/WalCheckpointer.h"

#include "base/Log.h"
#include "server/storage/Statement.h"

#include <sqlite3.h>

namespace server {

WalCheckpointer::WalCheckpointer(const std::string& path, std::chrono::milliseconds interval)
    : m_Interval(interval) {
    if (sqlite3_open_v2(path.c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        std::string message = m_Db ? sqlite3_errmsg(m_Db) : "out of memory";
        sqlite3_close(m_Db);
        throw StorageError("cannot open " + path + " for checkpoints: " + message);
    }
    sqlite3_busy_timeout(m_Db, 1000);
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
    while (!m_Wake.wait_for(lock, m_Interval, [this] { return m_Stopping; })) {
        int rc = sqlite3_wal_checkpoint_v2(m_Db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc != SQLITE_OK && rc != SQLITE_BUSY)
            Log::Error(std::string("WAL checkpoint failed: ") + sqlite3_errmsg(m_Db));
    }
}

} // namespace server
