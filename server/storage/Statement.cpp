/*
 * Wraps one SQLite statement so that failures surface as exceptions and the handle is given back
 * on destruction. Values are bound first, Step then walks the rows while the column readers look
 * at the current one, and Reset readies the statement for another round. A statement is either
 * owned and finalized, or on loan and returned through its release callback.
 */
#include "server/storage/Statement.h"

#include <sqlite3.h>

namespace server {

Statement::Statement(sqlite3* db, std::string_view sql) : m_Db(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_Stmt, nullptr) != SQLITE_OK)
        throw StorageError(std::string("prepare failed: ") + sqlite3_errmsg(db));
}

Statement::Statement(sqlite3* db, sqlite3_stmt* prepared, Release release)
    : m_Db(db), m_Stmt(prepared), m_Release(std::move(release)) {}

Statement::~Statement() {
    if (m_Stmt && m_Release) {
        // The next user of a loaned statement must find neither an open read nor old bindings.
        Reset();
        m_Release(m_Stmt);
        return;
    }
    sqlite3_finalize(m_Stmt);
}

Statement::Statement(Statement&& other) noexcept
    : m_Db(other.m_Db), m_Stmt(other.m_Stmt), m_Release(std::move(other.m_Release)) {
    // Leaves the moved-from object nothing to release; finalizing a null statement does nothing.
    other.m_Stmt = nullptr;
}

Statement& Statement::Bind(int index, int64_t value) {
    if (sqlite3_bind_int64(m_Stmt, index, value) != SQLITE_OK)
        throw StorageError(std::string("bind failed: ") + sqlite3_errmsg(m_Db));
    return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may die before Step.
    if (sqlite3_bind_text(m_Stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        throw StorageError(std::string("bind failed: ") + sqlite3_errmsg(m_Db));
    return *this;
}

bool Statement::Step() {
    int rc = sqlite3_step(m_Stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Copied first, since later calls on the connection may overwrite the message.
    std::string message = sqlite3_errmsg(m_Db);
    sqlite3_reset(m_Stmt);
    // The low byte is the primary code: SQLITE_CONSTRAINT_UNIQUE, 2067, masks to 19,
    // SQLITE_CONSTRAINT.
    if ((rc & 0xff) == SQLITE_CONSTRAINT)
        throw ConstraintError(message);
    throw StorageError("step failed: " + message);
}

void Statement::Run() {
    while (Step()) {
    }
    Reset();
}

void Statement::Reset() {
    sqlite3_reset(m_Stmt);
    sqlite3_clear_bindings(m_Stmt);
}

int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(m_Stmt, column);
}

std::string Statement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(m_Stmt, column);
    if (!text)
        return {};
    // The length is read after the text, because fetching the text may convert the column.
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(m_Stmt, column)));
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(m_Stmt, column) == SQLITE_NULL;
}

bool Statement::IsReadOnly() const {
    return sqlite3_stmt_readonly(m_Stmt) != 0;
}

} // namespace server
