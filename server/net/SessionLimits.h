#pragma once

#include <chrono>
#include <cstddef>

namespace server {

struct SessionLimits {
    std::chrono::nanoseconds idleTimeout;
    std::chrono::nanoseconds slowFrameTimeout;
    int maxFramesPerSecond;
    size_t maxQueuedWriteBytes;
};

} // namespace server
