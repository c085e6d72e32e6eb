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
    m_ByAccount[accountId] = &session;
}

void SessionRegistry::UnbindLogin(Session& session) {
    auto found = m_ByAccount.find(session.accountId);
    if (found != m_ByAccount.end() && found->second == &session)
        m_ByAccount.erase(found);
    session.accountId = -1;
}

std::vector<std::shared_ptr<Session>> SessionRegistry::All() const {
    std::vector<std::shared_ptr<Session>> all;
    all.reserve(m_Sessions.size());
    for (const auto& [id, session] : m_Sessions)
        all.push_back(session);
    return all;
}

} // namespace server
