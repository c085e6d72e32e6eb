#pragma once

#include "state/Define.h"

#include <cstdint>
#include <unordered_map>

namespace server {

class MissionBook;

// For each role whose missions were counted today, the event types one of its missions in progress
// counts. An event of another type changes nothing until the day ends (a new day renews the daily
// tasks) or a claim brings the next story mission, so it need not read the missions at all.
// It knows only what the game loop saved: after a change that was undone, Clear it.
class OpenMissionTypes {
public:
    // False only when the role's missions, as counted today, have nothing in progress of the type.
    bool MayCount(int32_t roleId, MissionType type, int64_t today) const;
    // The book, counted and saved, as the missions now stand.
    void Remember(int32_t roleId, const MissionBook& book);
    void Forget(int32_t roleId) { m_Roles.erase(roleId); }
    void Clear() { m_Roles.clear(); }

private:
    // Only today's are kept: a new day starts the map again, so it holds the roles counted today.
    std::unordered_map<int32_t, uint64_t> m_Roles;
    int64_t m_Day = 0;
};

} // namespace server
