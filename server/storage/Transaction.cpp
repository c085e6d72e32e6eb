#include "server/storage/Transaction.h"

#include "server/storage/Database.h"

namespace server {

Transaction::Transaction(Database& db) : m_Db(db), m_Grouped(db.JoinGroup()) {
    m_Db.Execute(m_Grouped ? "SAVEPOINT change" : "BEGIN IMMEDIATE");
    m_Db.ChangeBegun();
}

Transaction::~Transaction() {
    if (m_Done)
        return;
    try {
        m_Db.Execute(m_Grouped ? "ROLLBACK TO change; RELEASE change" : "ROLLBACK");
    } catch (const StorageError&) {
        // The connection already rolled the transaction back on its own, and with it the group.
        if (m_Grouped)
            m_Db.SpoilGroup();
    }
    m_Db.ChangeUndone();
}

void Transaction::Commit() {
    m_Db.Execute(m_Grouped ? "RELEASE change" : "COMMIT");
    m_Done = true;
    m_Db.ChangeKept();
}

} // namespace server
