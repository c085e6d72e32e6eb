#pragma once

#include "server/core/Clock.h"

#include <atomic>
#include <cstdint>

namespace server {

// Stands still until advanced; safe to advance from another thread than the one reading it.
class ManualClock final : public Clock {
public:
    TimePoint Now() const override { return TimePoint(std::chrono::nanoseconds(m_Nanoseconds.load())); }
    void Advance(std::chrono::nanoseconds step) { m_Nanoseconds += step.count(); }

private:
    std::atomic<int64_t> m_Nanoseconds{0};
};

} // namespace server
