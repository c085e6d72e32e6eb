#pragma once

#include "net/proto/IProtoRecord.h"
#include "server/net/Outbox.h"
#include "server/net/Session.h"

#include "base/Log.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace server {

class SessionRegistry;

// Who may send a message: before the handshake is done, after it but before a login, or logged in.
enum class Access { Handshaking, LoggedOut, LoggedIn };

// Applies the session rules to each decoded request and hands the record to the handler of its id.
// A request that its session may not send yet, or that names another role than the session's,
// gets the refusal answer and changes nothing.
class MessageRouter final : public SessionHost {
public:
    using AnyHandler = std::function<void(Session&, uint16_t id, IProtoRecord&)>;

    explicit MessageRouter(SessionRegistry& registry) : m_Registry(registry) {}

    template <class Record> void On(Access access, std::function<void(Session&, Record&)> handler) {
        Add(static_cast<uint16_t>(Record::Id), access,
            [handler = std::move(handler)](Session& session, uint16_t id, IProtoRecord& any) {
                Record* record = RecordCast<Record>(&any);
                if (!record) {
                    Outbox::SendRefusal(session, id);
                    return;
                }
                if constexpr (requires { record->id_info; }) {
                    if (session.accountId != -1 && record->id_info != session.accountId) {
                        Log::Error("session " + std::to_string(session.Id()) + " of role " +
                                   std::to_string(session.accountId) + " sent message " + std::to_string(id) +
                                   " for role " + std::to_string(record->id_info));
                        Outbox::SendRefusal(session, id);
                        return;
                    }
                }
                handler(session, *record);
            });
    }

    // Several ids to one handler (the battle messages).
    void OnAny(uint16_t id, Access access, AnyHandler handler) { Add(id, access, std::move(handler)); }

    void OnRequest(Session& session, DecodedRequest& request) override;
    void OnClosed(Session& session) override;

private:
    struct Route {
        Access access;
        AnyHandler handler;
    };

    void Add(uint16_t id, Access access, AnyHandler handler);
    static bool Allows(const Session& session, Access access);

    SessionRegistry& m_Registry;
    std::unordered_map<uint16_t, Route> m_Routes;
};

} // namespace server
