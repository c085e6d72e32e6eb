#include "server/storage/Transaction.h"

#include "server/storage/Database.h"

namespace server {

Transaction::Transaction(Database& db) : m_Db(db) {
    m_Db.Execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (m_Done)
        return;
    try {
        m_Db.Execute("ROLLBACK");
    } catch (const StorageError&) {
        // The connection already rolled the transaction back on its own.
    }
}

void Transaction::Commit() {
    m_Db.Execute("COMMIT");
    m_Done = true;
}

} // namespace server
