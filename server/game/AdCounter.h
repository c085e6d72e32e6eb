#pragma once

#include <cstdint>
#include <vector>

namespace server {

class RoleStore;

// The role's rewarded-video counts of today, one per advertisement type; they start again at 0 on
// the first count of a new local day (the rules' game clock).
class AdCounter {
public:
    AdCounter(RoleStore& roles, int32_t roleId);

    static int64_t Today();
    // Counts one video of the type when fewer than `limit` were counted today.
    bool TryCount(int32_t adType, int32_t limit);
    void Save();

private:
    RoleStore& m_Roles;
    int32_t m_RoleId;
    std::vector<int32_t> m_Counts;
};

} // namespace server
