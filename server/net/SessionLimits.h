#pragma once

#include <chrono>
#include <cstddef>

namespace server {

struct SessionLimits {
    std::chrono::nanoseconds idleTimeout;
    // From the connection's start to its login.
    std::chrono::nanoseconds loginTimeout;
    std::chrono::nanoseconds slowFrameTimeout;
    int maxFramesPerSecond;
    size_t maxQueuedWriteBytes;
};

} // namespace server
