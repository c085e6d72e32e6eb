#include "server/storage/Database.h"

#include "server/storage/SchemaMigrations.h"
#include "server/storage/Transaction.h"

#include <sqlite3.h>

namespace server {

Database::Database(const std::string& path) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &m_Db, flags, nullptr) != SQLITE_OK) {
        std::string message = m_Db ? sqlite3_errmsg(m_Db) : "out of memory";
        sqlite3_close(m_Db);
        m_Db = nullptr;
        throw StorageError("cannot open " + path + ": " + message);
    }
    try {
        // WAL with synchronous NORMAL: a commit is in the WAL file before the reply leaves, so a
        // killed process loses nothing it acknowledged; only a power cut can take the last commits.
        Execute("PRAGMA journal_mode = WAL");
        Execute("PRAGMA synchronous = NORMAL");
        Execute("PRAGMA foreign_keys = ON");
        // Checkpoints run on the WalCheckpointer's thread instead of inside a commit.
        Execute("PRAGMA wal_autocheckpoint = 0");
        SchemaMigrations::Apply(*this);
    } catch (...) {
        sqlite3_close_v2(m_Db);
        throw;
    }
}

Database::~Database() {
    if (m_Db)
        sqlite3_exec(m_Db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_Db);
}

Statement Database::Prepare(std::string_view sql) {
    return Statement(m_Db, sql);
}

void Database::Execute(const char* fixedSql) {
    char* error = nullptr;
    if (sqlite3_exec(m_Db, fixedSql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw StorageError(std::string("exec failed: ") + message);
    }
}

int64_t Database::LastInsertId() const {
    return sqlite3_last_insert_rowid(m_Db);
}

int Database::SchemaVersion() {
    Statement query = Prepare("SELECT MAX(version) FROM schema_version");
    return query.Step() && !query.IsNull(0) ? static_cast<int>(query.Int(0)) : 0;
}

} // namespace server
