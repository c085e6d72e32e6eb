#pragma once

#include <cstdint>
#include <span>

namespace server {

class Session;

// What a session reports to whoever owns it; called on the event loop.
class SessionHost {
public:
    virtual ~SessionHost() = default;
    virtual void OnFrame(Session& session, std::span<const uint8_t> frame) = 0;
    virtual void OnClosed(Session& session) = 0;
};

} // namespace server
