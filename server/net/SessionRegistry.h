#pragma once

#include "server/net/Session.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace server {

// Every open session, and which one holds each logged-in account. Game loop only.
class SessionRegistry {
public:
    void Add(std::shared_ptr<Session> session);
    void Remove(Session& session);
    std::shared_ptr<Session> Find(uint64_t sessionId) const;

    Session* LoggedIn(int32_t accountId) const;
    void BindLogin(int32_t accountId, Session& session);
    // Releases the account so that another session can hold it.
    void UnbindLogin(Session& session);

    std::vector<std::shared_ptr<Session>> All() const;
    size_t Count() const { return m_Sessions.size(); }

private:
    std::unordered_map<uint64_t, std::shared_ptr<Session>> m_Sessions;
    std::unordered_map<int32_t, Session*> m_ByAccount;
};

} // namespace server
