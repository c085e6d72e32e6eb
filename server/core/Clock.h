#pragma once

#include <atomic>
#include <chrono>

namespace server {

// The time source of the session rules (idle, flood, slow frames). Tests drive a ManualClock so
// that no test waits for the real time to pass.
class Clock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~Clock() = default;
    virtual TimePoint Now() const = 0;
};

class SteadyClock final : public Clock {
public:
    TimePoint Now() const override { return std::chrono::steady_clock::now(); }
};

// Stands still until advanced; safe to advance from another thread than the one reading it.
class ManualClock final : public Clock {
public:
    TimePoint Now() const override { return TimePoint(std::chrono::nanoseconds(m_Nanoseconds.load())); }
    void Advance(std::chrono::nanoseconds step) { m_Nanoseconds += step.count(); }

private:
    std::atomic<int64_t> m_Nanoseconds{0};
};

} // namespace server
