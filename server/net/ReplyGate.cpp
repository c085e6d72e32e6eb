#include "server/net/ReplyGate.h"

#include "server/net/Session.h"

#include <utility>

namespace server {

void ReplyGate::Enlist(std::shared_ptr<Session> session) {
    m_Holding.push_back(std::move(session));
}

void ReplyGate::Open() {
    m_Closed = false;
    // Taken first: a session closed by its own frames may open the next group at once.
    for (const std::shared_ptr<Session>& session : std::exchange(m_Holding, {}))
        session->ReleaseHeld();
}

void ReplyGate::Discard(const std::string& reason) {
    m_Closed = false;
    for (const std::shared_ptr<Session>& session : std::exchange(m_Holding, {}))
        session->DropHeld(reason);
}

} // namespace server
