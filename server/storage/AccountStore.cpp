/*
 * Finds, creates and updates rows of the accounts table with bound statements on a Database it
 * does not own. Names match without regard to ASCII case both at lookup and at creation. Hashes
 * are stored and returned as given; nothing here computes or compares them.
 */
#include "server/storage/AccountStore.h"

#include "server/storage/Database.h"

namespace server {

// With "ann" as id 2 and "Ann" as id 4, looking up "Ann" gives id 4, while "ANN" matches neither
// exactly and gives the lower id, 2.
std::optional<AccountRecord> AccountStore::FindByName(const std::string& name) {
    // Of accounts stored before names were compared without case, the exact one wins.
    Statement query =
        m_Db.Prepare("SELECT id, name, password_hash FROM accounts WHERE name = ?1 COLLATE NOCASE "
                     "ORDER BY name = ?1 DESC, id LIMIT 1");
    query.Bind(1, name);
    if (!query.Step())
        return std::nullopt;
    return AccountRecord{static_cast<int32_t>(query.Int(0)), query.Text(1), query.Text(2)};
}

std::optional<int32_t> AccountStore::Create(const std::string& name, const std::string& passwordHash,
                                            int64_t now) {
    Statement insert =
        m_Db.Prepare("INSERT INTO accounts (name, password_hash, created_at) SELECT ?1, ?2, ?3 "
                     "WHERE NOT EXISTS (SELECT 1 FROM accounts WHERE name = ?1 COLLATE NOCASE)");
    insert.Bind(1, name).Bind(2, passwordHash).Bind(3, now);
    try {
        insert.Run();
    } catch (const ConstraintError&) {
        return std::nullopt;
    }
    // When the WHERE finds the name, the insert succeeds without adding a row. Only the count
    // shows that, and LastInsertId would still give an earlier insert's id.
    if (m_Db.Changes() == 0)
        return std::nullopt;
    return static_cast<int32_t>(m_Db.LastInsertId());
}

void AccountStore::UpdateHash(int32_t accountId, const std::string& passwordHash) {
    m_Db.Prepare("UPDATE accounts SET password_hash = ? WHERE id = ?")
        .Bind(1, passwordHash)
        .Bind(2, accountId)
        .Run();
}

void AccountStore::RecordLogin(int32_t accountId, int64_t now) {
    m_Db.Prepare("UPDATE accounts SET last_login = ? WHERE id = ?").Bind(1, now).Bind(2, accountId).Run();
}

} // namespace server
