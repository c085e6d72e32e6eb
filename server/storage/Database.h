#pragma once

#include "server/storage/Statement.h"

#include <string>
#include <string_view>

struct sqlite3;

namespace server {

// One SQLite connection in WAL mode with foreign keys on. Every statement that carries a value is
// prepared and bound; Execute takes only fixed text written in this program.
class Database {
public:
    // Opens (creating if needed) the file and brings its schema to the newest version.
    // Throws StorageError when the file cannot be opened or migrated.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Statement Prepare(std::string_view sql);
    void Execute(const char* fixedSql);
    int64_t LastInsertId() const;
    int SchemaVersion();

private:
    sqlite3* m_Db = nullptr;
};

} // namespace server
