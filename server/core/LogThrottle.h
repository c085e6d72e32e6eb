#pragma once

#include "server/core/Clock.h"

#include <cstddef>
#include <optional>

namespace server {

// Lets a repeated log line through at most once a period, counting the ones held back, so that
// a flood of the same failure cannot flood the log.
class LogThrottle {
public:
    explicit LogThrottle(Clock::Duration period) : m_Period(period) {}

    // The number of lines held back since the last one let through, when this one may go;
    // nothing when it is to be held back.
    std::optional<size_t> Pass(Clock::TimePoint now);

private:
    Clock::Duration m_Period;
    std::optional<Clock::TimePoint> m_LastPassed;
    size_t m_HeldBack = 0;
};

} // namespace server
