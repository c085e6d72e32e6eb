/*
 * Logs each battle request with its message id and role, then sends a refusal for that id without
 * reading the request's content.
 */
#include "server/game/NoBattleService.h"

#include "base/Log.h"
#include "server/net/Outbox.h"

#include <string>

namespace server {

void NoBattleService::Handle(Session& session, int32_t roleId, uint16_t id, IProtoRecord&) {
    Log::Info("battle request " + std::to_string(id) + " of role " + std::to_string(roleId) +
              " refused: battles are not served");
    Outbox::SendRefusal(session, id);
}

} // namespace server
