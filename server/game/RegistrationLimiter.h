#pragma once

#include "server/core/Clock.h"

#include <cstddef>
#include <string>
#include <unordered_map>

namespace server {

// Registrations per peer address: a burst, then one more each interval, so that one client cannot
// keep the password threads busy with new accounts. Event loop only.
class RegistrationLimiter {
public:
    RegistrationLimiter(const Clock& clock, int burst, Clock::Duration interval)
        : m_Clock(clock), m_Burst(burst), m_Interval(interval) {}

    // True, counting it, when the address may register now.
    bool Allow(const std::string& address);

private:
    struct Allowance {
        int left;
        Clock::TimePoint refilledAt;
    };
    void Refill(Allowance& allowance, Clock::TimePoint now) const;
    void ForgetFullAllowances(Clock::TimePoint now);

    const Clock& m_Clock;
    int m_Burst;
    Clock::Duration m_Interval;
    std::unordered_map<std::string, Allowance> m_ByAddress;
};

} // namespace server
