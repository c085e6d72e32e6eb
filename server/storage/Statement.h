#pragma once

#include "server/storage/StorageError.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// A prepared statement. Bind indexes count from 1 as in SQLite; column indexes from 0.
class Statement {
public:
    // Called with the reset statement when the Statement goes, instead of finalizing it.
    using Release = std::function<void(sqlite3_stmt*)>;

    Statement(sqlite3* db, std::string_view sql);
    // Takes a statement that is already prepared.
    Statement(sqlite3* db, sqlite3_stmt* prepared, Release release);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, int64_t value);
    Statement& Bind(int index, std::string_view value);

    // Runs one step: true while a row is ready, false when done. Throws StorageError on failure.
    bool Step();
    // Runs to completion, for statements that return no rows.
    void Run();
    void Reset();

    int64_t Int(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;
    bool IsReadOnly() const;

private:
    sqlite3* m_Db;
    sqlite3_stmt* m_Stmt = nullptr;
    Release m_Release;
};

} // namespace server
