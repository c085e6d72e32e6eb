/*
 * Loads the role's stored video counts, zeroes them when the stored day is not today, and then
 * counts in memory. TryCount changes only this object, so a caller has to call Save afterwards for
 * the count to last.
 */
#include "server/game/AdCounter.h"

#include "server/storage/FlatText.h"
#include "server/storage/RoleStore.h"
#include "state/GameMath.h"

namespace server {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

} // namespace

AdCounter::AdCounter(RoleStore& roles, int32_t roleId) : m_Roles(roles), m_RoleId(roleId) {
    auto [counts, day] = roles.LoadAdCounts(roleId);
    m_Counts = FlatText::SplitInts(counts, '_');
    if (day != Today())
        m_Counts.assign(m_Counts.size(), 0);
}

int64_t AdCounter::Today() {
    int64_t now = GameMath::GetNowTime();
    // Rounds down for a negative clock as well: -1 gives day -1, where plain division would give
    // 0.
    return now >= 0 ? now / kSecondsPerDay : (now - kSecondsPerDay + 1) / kSecondsPerDay;
}

bool AdCounter::TryCount(int32_t adType, int32_t limit) {
    if (adType < 1 || adType > 64)
        return false;
    if (m_Counts.size() < static_cast<size_t>(adType))
        m_Counts.resize(static_cast<size_t>(adType), 0);
    int32_t& count = m_Counts[static_cast<size_t>(adType - 1)];
    if (count >= limit)
        return false;
    ++count;
    return true;
}

void AdCounter::Save() {
    m_Roles.SetAdCounts(m_RoleId, FlatText::JoinInts(m_Counts, '_'), Today());
}

} // namespace server
