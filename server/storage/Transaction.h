#pragma once

namespace server {

class Database;

// One change: all of it or nothing. BEGIN IMMEDIATE on construction, or a savepoint when the
// database groups changes; rolls back on destruction unless committed.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    Database& m_Db;
    bool m_Grouped = false;
    bool m_Done = false;
};

} // namespace server
