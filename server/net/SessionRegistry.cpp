/*
 * Owns the sessions by id and maps each logged-in account to one of them by raw pointer, so a
 * session must be unbound before it is erased, as Remove does.
 */
#include "server/net/SessionRegistry.h"

namespace server {

void SessionRegistry::Add(std::shared_ptr<Session> session) {
    uint64_t id = session->Id();
    m_Sessions.emplace(id, std::move(session));
}

void SessionRegistry::Remove(Session& session) {
    UnbindLogin(session);
    m_Sessions.erase(session.Id());
}

std::shared_ptr<Session> SessionRegistry::Find(uint64_t sessionId) const {
    auto found = m_Sessions.find(sessionId);
    return found == m_Sessions.end() ? nullptr : found->second;
}

Session* SessionRegistry::LoggedIn(int32_t accountId) const {
    auto found = m_ByAccount.find(accountId);
    return found == m_ByAccount.end() ? nullptr : found->second;
}

void SessionRegistry::BindLogin(int32_t accountId, Session& session) {
    session.accountId = accountId;
    // When account 7 moves from session A to B, the entry is replaced and the listener hears
    // nothing, since the account stayed logged in.
    const bool added = m_ByAccount.insert_or_assign(accountId, &session).second;
    if (added && m_LoginsChanged)
        m_LoginsChanged(accountId, true);
}

void SessionRegistry::UnbindLogin(Session& session) {
    auto found = m_ByAccount.find(session.accountId);
    const int32_t accountId = session.accountId;
    session.accountId = -1;
    // A session whose account has passed to another finds that one's pointer here and must leave
    // it, without reporting a logout.
    if (found == m_ByAccount.end() || found->second != &session)
        return;
    m_ByAccount.erase(found);
    if (m_LoginsChanged)
        m_LoginsChanged(accountId, false);
}

std::vector<std::shared_ptr<Session>> SessionRegistry::All() const {
    std::vector<std::shared_ptr<Session>> all;
    all.reserve(m_Sessions.size());
    for (const auto& [id, session] : m_Sessions)
        all.push_back(session);
    return all;
}

} // namespace server
