/*
 * Limits registrations with an allowance per address: Allow first adds what the time passed has
 * earned, then takes one unit or refuses.
 */
#include "server/game/RegistrationLimiter.h"

#include <algorithm>
#include <iterator>

namespace server {

namespace {

// Past this many remembered addresses, those whose allowance is whole again are dropped.
constexpr size_t kForgetAbove = 4096;

} // namespace

void RegistrationLimiter::Refill(Allowance& allowance, Clock::TimePoint now) const {
    auto earned = (now - allowance.refilledAt) / m_Interval;
    if (earned <= 0)
        return;
    allowance.left = static_cast<int>(std::min<decltype(earned)>(m_Burst, allowance.left + earned));
    // Moves on by whole intervals only, so the rest counts towards the next unit: with a 10 s
    // interval, 25 s earn 2 and leave 5 s.
    allowance.refilledAt += earned * m_Interval;
}

// Dropping a full entry loses nothing, since Allow would create it again with the same burst.
void RegistrationLimiter::ForgetFullAllowances(Clock::TimePoint now) {
    for (auto entry = m_ByAddress.begin(); entry != m_ByAddress.end();) {
        Refill(entry->second, now);
        entry = entry->second.left >= m_Burst ? m_ByAddress.erase(entry) : std::next(entry);
    }
}

bool RegistrationLimiter::Allow(const std::string& address) {
    Clock::TimePoint now = m_Clock.Now();
    if (m_ByAddress.size() > kForgetAbove)
        ForgetFullAllowances(now);
    auto [found, added] = m_ByAddress.try_emplace(address, Allowance{m_Burst, now});
    Allowance& allowance = found->second;
    Refill(allowance, now);
    if (allowance.left <= 0)
        return false;
    // A full allowance cannot grow, so the wait for the next unit starts now, not partway through
    // an earlier interval.
    if (allowance.left == m_Burst)
        allowance.refilledAt = now;
    --allowance.left;
    return true;
}

} // namespace server
