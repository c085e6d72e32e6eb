#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace server {

// The requests a client may send and the message that answers each.
class RequestCatalog {
public:
    // The answer's id for a client-to-server id; nothing for any other id (the handshake answers
    // with itself and is not listed).
    static std::optional<uint16_t> ReplyTo(uint16_t requestId);
    static bool IsBattleRequest(uint16_t requestId);
    static std::vector<uint16_t> BattleRequests();
};

} // namespace server
