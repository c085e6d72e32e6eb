#pragma once

#include <chrono>

namespace server {

// The time source of the session rules (idle, flood, slow frames). Tests drive a ManualClock so
// that no test waits for the real time to pass.
class Clock {
public:
    using Duration = std::chrono::steady_clock::duration;
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~Clock() = default;
    virtual TimePoint Now() const = 0;
};

} // namespace server
