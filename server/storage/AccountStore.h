#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace server {

class Database;

struct AccountRecord {
    int32_t id = 0;
    std::string name;
    std::string passwordHash;
};

// The accounts table: names and argon2id hashes, never a password.
class AccountStore {
public:
    explicit AccountStore(Database& db) : m_Db(db) {}

    std::optional<AccountRecord> FindByName(const std::string& name);
    // The new account's id, or nothing when the name is taken.
    std::optional<int32_t> Create(const std::string& name, const std::string& passwordHash, int64_t now);
    void UpdateHash(int32_t accountId, const std::string& passwordHash);
    void RecordLogin(int32_t accountId, int64_t now);

private:
    Database& m_Db;
};

} // namespace server
