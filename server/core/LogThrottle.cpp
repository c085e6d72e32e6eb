/*
 * Held-back lines leave the last passing time alone, so a steady flood still gets one line each
 * period.
 */
#include "server/core/LogThrottle.h"

#include <utility>

namespace server {

std::optional<size_t> LogThrottle::Pass(Clock::TimePoint now) {
    if (m_LastPassed && now - *m_LastPassed < m_Period) {
        ++m_HeldBack;
        return std::nullopt;
    }
    m_LastPassed = now;
    return std::exchange(m_HeldBack, 0);
}

} // namespace server
