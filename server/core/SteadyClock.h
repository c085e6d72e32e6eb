/*
 * Reads the monotonic clock, which setting the system time doesn't shift.
 */
#pragma once

#include "server/core/Clock.h"

namespace server {

class SteadyClock final : public Clock {
public:
    TimePoint Now() const override { return std::chrono::steady_clock::now(); }
};

} // namespace server
