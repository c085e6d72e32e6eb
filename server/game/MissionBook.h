#pragma once

#include "net/proto/ProtoRecords.h"
#include "state/Define.h"
#include "state/ItemInfo.h"

#include <cstdint>
#include <optional>
#include <vector>

class JsonModule;
struct MissionInfoJsonItem;

namespace server {

class RoleStore;

// A role's missions and activity points, loaded for one change and written back in the caller's
// transaction. On load the book is brought up to today: a role without missions gets the first
// story mission, every side mission and the daily system; a new local day renews the daily tasks
// and the 50 and 100 gifts and clears the day's points; a new Monday-based week renews every
// daily-system mission and clears the week's points.
class MissionBook {
public:
    static constexpr int32_t kStory = 1;
    static constexpr int32_t kSide = 2;
    static constexpr int32_t kDaily = 3;
    static constexpr int32_t kInProgress = 1;
    static constexpr int32_t kClaimable = 2;
    static constexpr int32_t kTaken = 3;

    MissionBook(RoleStore& roles, const JsonModule& tables, int32_t roleId);

    static int64_t Today();
    // The Monday-based week a day falls in.
    static int64_t WeekOf(int64_t day);

    // Counts `amount` more of what the missions of the type ask for. Targets that are reached
    // (a score, a level, the NPC block) are given as `reached` instead, with amount 0.
    void Count(MissionType type, int32_t amount, std::optional<int32_t> reached = std::nullopt);
    // The rewards of a claimable mission, now taken; nothing when it is not claimable.
    std::optional<std::vector<ItemInfo>> Claim(int32_t missionId);
    bool Changed() const { return m_Changed; }
    // The day the book was brought up to.
    int64_t Day() const { return m_Day; }
    // The types Count would count now, as bits (1 << type) of the types 0 to 63.
    uint64_t OpenTypes() const;
    const std::vector<MissionItemData>& Missions() const { return m_Missions; }
    const DailyData& Daily() const { return m_Daily; }
    void Save();

private:
    void Seed();
    void Renew(bool weekly);
    void Append(const MissionInfoJsonItem& row);
    void CompleteGifts();
    void SortAsStored();
    void Finish(MissionItemData& mission, const MissionInfoJsonItem& row);

    RoleStore& m_Roles;
    const JsonModule& m_Tables;
    int32_t m_RoleId;
    // Read once, so that a book that spans midnight is renewed and stamped for the same day.
    int64_t m_Day;
    std::vector<MissionItemData> m_Missions;
    // As loaded, so that Save writes only what changed.
    std::vector<MissionItemData> m_Stored;
    DailyData m_Daily;
    DailyData m_StoredDaily;
    // The stored day and week stamps are this book's.
    bool m_StampsStored = false;
    bool m_Changed = false;
};

} // namespace server
