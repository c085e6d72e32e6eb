#include "server/storage/Database.h"

#include "server/storage/SchemaMigrations.h"
#include "server/storage/Transaction.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace server {

namespace {

constexpr int kLookasideSlotSize = 1200;
constexpr int kLookasideSlots = 2000;

bool IsTransactionControl(std::string_view sql) {
    if (sql.find(';') != std::string_view::npos)
        return false;
    for (std::string_view start : {"BEGIN", "COMMIT", "SAVEPOINT", "RELEASE", "ROLLBACK"})
        if (sql.starts_with(start))
            return true;
    return false;
}

} // namespace

Database::Database(const std::string& path) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    // The save holds password hashes: a new file is owner-only, and SQLite gives its journal files
    // the same mode.
    if (path != ":memory:" && !path.empty())
        if (int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600); fd >= 0)
            ::close(fd);
    if (sqlite3_open_v2(path.c_str(), &m_Db, flags, nullptr) != SQLITE_OK) {
        std::string message = m_Db ? sqlite3_errmsg(m_Db) : "out of memory";
        sqlite3_close(m_Db);
        m_Db = nullptr;
        throw StorageError("cannot open " + path + ": " + message);
    }
    // SQLite's own small allocations (savepoints, statement state, values) come from this pool before
    // malloc; under load a pool this size sends a quarter fewer of them to malloc than the default.
    sqlite3_db_config(m_Db, SQLITE_DBCONFIG_LOOKASIDE, nullptr, kLookasideSlotSize, kLookasideSlots);
    // A truncating checkpoint holds the write lock for a moment; a commit waits for it.
    sqlite3_busy_timeout(m_Db, 5000);
    try {
        // WAL with synchronous NORMAL: a commit is in the WAL file before the reply leaves, so a
        // killed process loses nothing it acknowledged; only a power cut can take the last commits.
        Execute("PRAGMA journal_mode = WAL");
        Execute("PRAGMA synchronous = NORMAL");
        Execute("PRAGMA foreign_keys = ON");
        // A grouped commit's savepoints keep their statement journals in memory, not in temporary files.
        Execute("PRAGMA temp_store = MEMORY");
        // The loop reads back the pages of every session's role at each change; with SQLite's
        // default 2 MiB cache a save of thousands of roles went to the file for most of them.
        Execute("PRAGMA cache_size = -65536");
        // Checkpoints run on the WalCheckpointer's thread instead of inside a commit.
        Execute("PRAGMA wal_autocheckpoint = 0");
        SchemaMigrations::Apply(*this);
    } catch (...) {
        FinalizeIdle();
        sqlite3_close_v2(m_Db);
        throw;
    }
}

void Database::FinalizeIdle() {
    for (auto& [sql, statements] : m_Idle) {
        for (sqlite3_stmt* statement : statements)
            sqlite3_finalize(statement);
    }
    m_Idle.clear();
}

Database::~Database() {
    FinalizeIdle();
    if (m_Db)
        sqlite3_exec(m_Db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_Db);
}

Statement Database::Prepare(std::string_view sql) {
    Statement statement = Pooled(sql);
    // A single write outside a Transaction joins the group too, so that nothing commits on its own.
    if (m_GroupOpened && !statement.IsReadOnly())
        JoinGroup();
    return statement;
}

Statement Database::Pooled(std::string_view sql) {
    auto pool = m_Idle.find(sql);
    if (pool == m_Idle.end())
        pool = m_Idle.emplace(std::string(sql), std::vector<sqlite3_stmt*>()).first;
    std::vector<sqlite3_stmt*>* idle = &pool->second;
    sqlite3_stmt* prepared = nullptr;
    if (!idle->empty()) {
        prepared = idle->back();
        idle->pop_back();
    } else if (sqlite3_prepare_v2(m_Db, sql.data(), static_cast<int>(sql.size()), &prepared, nullptr) !=
               SQLITE_OK) {
        throw StorageError(std::string("prepare failed: ") + sqlite3_errmsg(m_Db));
    }
    return Statement(m_Db, prepared, [idle](sqlite3_stmt* done) { idle->push_back(done); });
}

void Database::Execute(const char* fixedSql) {
    // Every change begins and ends a savepoint: parsing those texts each time cost more than
    // running them, so single transaction statements stay prepared.
    if (IsTransactionControl(fixedSql)) {
        try {
            Pooled(fixedSql).Run();
        } catch (const StorageError& error) {
            throw StorageError(std::string("exec failed: ") + error.what());
        }
        return;
    }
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

int Database::Changes() const {
    return sqlite3_changes(m_Db);
}

int Database::SchemaVersion() {
    Statement query = Prepare("SELECT MAX(version) FROM schema_version");
    return query.Step() && !query.IsNull(0) ? static_cast<int>(query.Int(0)) : 0;
}

} // namespace server

namespace server {

void Database::GroupChanges(std::function<void()> opened) {
    m_GroupOpened = std::move(opened);
}

bool Database::JoinGroup() {
    if (!m_GroupOpened)
        return false;
    if (!m_GroupOpen) {
        Execute("BEGIN IMMEDIATE");
        m_GroupOpen = true;
        m_GroupSpoiled = false;
        m_GroupOpened();
    } else if (sqlite3_get_autocommit(m_Db)) {
        // A failed statement ended the group's transaction: the rest of the group must not be
        // committed piecemeal, so it goes on in a transaction that CommitGroup undoes.
        m_GroupSpoiled = true;
        Execute("BEGIN IMMEDIATE");
    }
    return true;
}

void Database::CommitGroup() {
    if (!m_GroupOpen)
        return;
    m_GroupOpen = false;
    if (m_GroupSpoiled) {
        RollBackGroup();
        throw StorageError("a change of the group failed and could not be undone alone");
    }
    try {
        Execute("COMMIT");
    } catch (const StorageError&) {
        RollBackGroup();
        throw;
    }
    m_Undo.clear();
}

void Database::RollBackGroup() {
    // A failed statement may already have ended the transaction.
    if (!sqlite3_get_autocommit(m_Db))
        sqlite3_exec(m_Db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_ChangeMarks.clear();
    RunUndo(0);
}

void Database::OnUndo(std::function<void()> undo) {
    if (m_ChangeMarks.empty() && !m_GroupOpen)
        return;
    m_Undo.push_back(std::move(undo));
}

void Database::ChangeBegun() {
    m_ChangeMarks.push_back(m_Undo.size());
}

void Database::ChangeKept() {
    m_ChangeMarks.pop_back();
    // Kept inside a group (or an outer change), the entries now belong to it.
    if (m_ChangeMarks.empty() && !m_GroupOpen)
        m_Undo.clear();
}

void Database::ChangeUndone() {
    const size_t from = m_ChangeMarks.back();
    m_ChangeMarks.pop_back();
    RunUndo(from);
}

void Database::RunUndo(size_t from) {
    while (m_Undo.size() > from) {
        std::function<void()> undo = std::move(m_Undo.back());
        m_Undo.pop_back();
        undo();
    }
}

} // namespace server
