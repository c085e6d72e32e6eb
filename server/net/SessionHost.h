#pragma once

#include "server/net/RequestDecoder.h"

namespace server {

class Session;

// What a session reports to whoever owns it; called on the game loop.
class SessionHost {
public:
    virtual ~SessionHost() = default;
    virtual void OnRequest(Session& session, DecodedRequest& request) = 0;
    virtual void OnClosed(Session& session) = 0;
};

} // namespace server
