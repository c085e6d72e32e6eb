/*
 * Keeps one 64-bit mask of mission types per role, for a single day, so that an event no open
 * mission counts can be skipped.
 */
#include "server/game/OpenMissionTypes.h"

#include "server/game/MissionBook.h"

namespace server {

bool OpenMissionTypes::MayCount(int32_t roleId, MissionType type, int64_t today) const {
    const auto bit = static_cast<int32_t>(type);
    const auto found = m_Roles.find(roleId);
    // Another day, an unknown role or a type outside the 64 bits proves nothing, so the answer is
    // yes.
    if (today != m_Day || found == m_Roles.end() || bit < 0 || bit >= 64)
        return true;
    return (found->second >> bit & 1) != 0;
}

void OpenMissionTypes::Remember(int32_t roleId, const MissionBook& book) {
    if (book.Day() != m_Day) {
        m_Roles.clear();
        m_Day = book.Day();
    }
    m_Roles[roleId] = book.OpenTypes();
}

} // namespace server
