/*
 * Packs records into frames and passes them to the session; a refusal takes the same path, with a
 * reply record built from no entries.
 */
#include "server/net/Outbox.h"

#include "net/proto/CreateProtoBuf.h"
#include "net/proto/NetMsgData.h"
#include "net/proto/NetUtilcs.h"
#include "server/net/RequestCatalog.h"
#include "server/net/Session.h"

namespace server {

void Outbox::Send(Session& session, uint16_t id, std::unique_ptr<IProtoRecord> record) {
    NetMsgData message(id, std::move(record), 0);
    session.Send(NetUtilcs::PackNetMsg(message));
}

void Outbox::SendRefusal(Session& session, uint16_t requestId) {
    std::optional<uint16_t> replyId = RequestCatalog::ReplyTo(requestId);
    if (!replyId)
        return;
    std::unique_ptr<IProtoRecord> reply = CreateProtoBuf::GetProtoData(*replyId, {});
    // An answer id for which no record can be made is left unanswered too.
    if (reply)
        Send(session, *replyId, std::move(reply));
}

} // namespace server
