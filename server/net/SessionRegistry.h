#pragma once

#include "server/net/Session.h"

#include <cstdint>
#include <functional>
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

    // Told when an account gets a logged-in session and when it has none any more.
    void OnLogins(std::function<void(int32_t accountId, bool loggedIn)> changed) {
        m_LoginsChanged = std::move(changed);
    }
    Session* LoggedIn(int32_t accountId) const;
    void BindLogin(int32_t accountId, Session& session);
    // Releases the account so that another session can hold it.
    void UnbindLogin(Session& session);

    std::vector<std::shared_ptr<Session>> All() const;
    size_t Count() const { return m_Sessions.size(); }

private:
    std::unordered_map<uint64_t, std::shared_ptr<Session>> m_Sessions;
    std::unordered_map<int32_t, Session*> m_ByAccount;
    std::function<void(int32_t, bool)> m_LoginsChanged;
};

} // namespace server
