#pragma once

namespace server {

class MessageRouter;

// The four-step handshake with its version check, and the heartbeat.
class SessionService {
public:
    static constexpr int kGameVersion = 5;

    void Register(MessageRouter& router);
};

} // namespace server
