/*
 * Takes a decoded request through checks in a fixed order (known, well formed, served, allowed in
 * the session's state) and then runs the handler registered for its id. The first failed check
 * ends it: an unknown message is only logged, the others are also answered with a refusal.
 */
#include "server/net/MessageRouter.h"

#include "server/net/RequestCatalog.h"
#include "server/net/SessionRegistry.h"

namespace server {

void MessageRouter::Add(uint16_t id, Access access, AnyHandler handler) {
    // Registering an id again replaces its earlier route.
    m_Routes[id] = Route{access, std::move(handler)};
}

bool MessageRouter::Allows(const Session& session, Access access) {
    bool handshaken = session.handshake == HandshakeStage::Done;
    // An accountId of -1 means no role is logged in.
    bool loggedIn = session.accountId != -1;
    switch (access) {
    case Access::Handshaking:
        return !handshaken;
    case Access::LoggedOut:
        return handshaken && !loggedIn;
    case Access::LoggedIn:
        return loggedIn;
    }
    return false;
}

void MessageRouter::OnRequest(Session& session, DecodedRequest& request) {
    uint16_t id = request.id;
    // Only a refusal or a failure names the request, so a served one costs no text.
    auto who = [&] { return "session " + std::to_string(session.Id()) + ": message " + std::to_string(id); };
    auto route = m_Routes.find(id);
    // An id without a route passes if the catalog has a reply for it, and is refused below as not
    // served.
    if (!request.record || (route == m_Routes.end() && !RequestCatalog::ReplyTo(id))) {
        Log::Error(who() + " is not a request; dropped");
        return;
    }
    if (request.malformed) {
        Log::Error(who() + " is malformed; refused");
        Outbox::SendRefusal(session, id);
        return;
    }
    if (route == m_Routes.end()) {
        Log::Info(who() + " is not served yet; refused");
        Outbox::SendRefusal(session, id);
        return;
    }
    if (!Allows(session, route->second.access)) {
        Log::Info(who() + " refused in this session state");
        Outbox::SendRefusal(session, id);
        return;
    }
    try {
        route->second.handler(session, id, *request.record);
    } catch (const std::exception& error) {
        Log::Error(who() + " failed: " + error.what());
        Outbox::SendRefusal(session, id);
    }
}

void MessageRouter::OnClosed(Session& session) {
    m_Registry.Remove(session);
}

} // namespace server
