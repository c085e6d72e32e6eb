/*
 * Keeps a role's mission list and activity points in step with the mission table. The constructor
 * loads both, then seeds or renews them for the current day. Count advances missions in progress,
 * Finish turns completed daily tasks into points, and CompleteGifts opens gifts from those points;
 * Claim hands out the reward. Everything happens in memory until Save, which compares with the
 * copies taken at load.
 */
#include "server/game/MissionBook.h"

#include "config/JsonModule.h"
#include "server/game/AdCounter.h"
#include "server/storage/RoleStore.h"
#include "server/storage/StorageError.h"
#include "state/ItemModule.h"

#include <algorithm>

namespace server {

namespace {

// Ids split the daily system: below 50 are tasks, 50 to 10000 gifts. Those up to 100 renew each
// day, the rest up to 10000 only with the week.
constexpr int32_t kGiftFirst = 50;
constexpr int32_t kDailyRenewLast = 100;
constexpr int32_t kDailySystemLast = 10000;

bool IsDailyTask(int32_t id) {
    return id < kGiftFirst;
}

// Looks at the id alone, so a mission of another type with an id in this range would not be
// counted either.
bool IsGift(int32_t id) {
    return id >= kGiftFirst && id <= kDailySystemLast;
}

} // namespace

int64_t MissionBook::Today() {
    return AdCounter::Today();
}

// 1970-01-01 was a Thursday: three days on, weeks start on a Monday.
int64_t MissionBook::WeekOf(int64_t day) {
    // Day 3, a Sunday, gives 6 / 7 = week 0, and day 4, a Monday, 7 / 7 = week 1. Division
    // truncates toward zero, so negative values are moved down first: day -4 gives (-1 - 6) / 7 =
    // -1, not 0.
    int64_t shifted = day + 3;
    return shifted >= 0 ? shifted / 7 : (shifted - 6) / 7;
}

MissionBook::MissionBook(RoleStore& roles, const JsonModule& tables, int32_t roleId)
    : m_Roles(roles), m_Tables(tables), m_RoleId(roleId), m_Day(Today()) {
    std::optional<DailyData> daily = roles.LoadDaily(roleId);
    if (!daily)
        throw StorageError("no daily record for role " + std::to_string(roleId));
    m_Daily = *daily;
    m_StoredDaily = m_Daily;
    m_Missions = roles.LoadMissions(roleId);
    // Copied before seeding or renewal, so that Save sees those changes as differences too.
    m_Stored = m_Missions;
    auto [day, week] = roles.LoadDailyStamps(roleId);
    const int64_t thisWeek = WeekOf(m_Day);
    // The order matters: a new week is also a new day, and the weekly renewal covers the daily
    // one. Testing the day first would leave the weekly gifts and points standing.
    if (m_Missions.empty())
        Seed();
    else if (week != thisWeek)
        Renew(true);
    else if (day != m_Day)
        Renew(false);
    m_StampsStored = day == m_Day && week == thisWeek;
    // Stale stamps alone make the book changed, even if renewal found no rows to add.
    m_Changed = m_Changed || !m_StampsStored;
    SortAsStored();
}

// The order the save gives them back in, so that a list pushed before and after a reload is the same.
void MissionBook::SortAsStored() {
    std::ranges::sort(m_Missions, {}, &MissionItemData::id);
}

// Adds at the end, so callers have to restore the id order with SortAsStored.
void MissionBook::Append(const MissionInfoJsonItem& row) {
    MissionItemData mission;
    mission.id = row.id;
    mission.mission_type = row.mission_type;
    mission.num = 0;
    mission.state = kInProgress;
    m_Missions.push_back(mission);
    m_Changed = true;
}

void MissionBook::Seed() {
    bool storyGiven = false;
    for (const MissionInfoJsonItem& row : m_Tables.listMissionInfoJson) {
        // Takes the first story row in table order; later ones match neither branch and arrive one
        // by one through Claim.
        if (row.mission_type == kStory && !storyGiven) {
            Append(row);
            storyGiven = true;
        } else if (row.mission_type == kSide || (row.mission_type == kDaily && row.id <= kDailySystemLast)) {
            Append(row);
        }
    }
    m_Daily = DailyData{};
}

void MissionBook::Renew(bool weekly) {
    // Task 40 and gift 100 renew either way, gift 300 only when weekly is set.
    auto renewed = [weekly](int32_t id) {
        return id <= kDailySystemLast && (weekly || id <= kDailyRenewLast);
    };
    // Dropping the missions and adding them again from the table resets number and state, and
    // picks up rows added to or removed from the table.
    std::erase_if(m_Missions,
                  [&](const MissionItemData& m) { return m.mission_type == kDaily && renewed(m.id); });
    for (const MissionInfoJsonItem& row : m_Tables.listMissionInfoJson) {
        if (row.mission_type == kDaily && renewed(row.id))
            Append(row);
    }
    m_Daily.num_day = 0;
    if (weekly)
        m_Daily.num_week = 0;
    m_Changed = true;
}

// Points are earned on completion, not on claiming, and go to the day and the week alike. Gifts
// earn none, or they would feed their own thresholds.
void MissionBook::Finish(MissionItemData& mission, const MissionInfoJsonItem& row) {
    mission.state = kClaimable;
    if (row.mission_type == kDaily && IsDailyTask(row.id)) {
        m_Daily.num_day += row.num_daily;
        m_Daily.num_week += row.num_daily;
    }
}

uint64_t MissionBook::OpenTypes() const {
    uint64_t types = 0;
    for (const MissionItemData& mission : m_Missions) {
        const MissionInfoJsonItem* row = m_Tables.GetMissionInfoJsonItemById(mission.id);
        // These conditions must stay as wide as those in Count, because MissionService skips
        // events whose bit is not set. The range check keeps the shift defined for 64 bits.
        if (row && mission.state == kInProgress && !IsGift(row->id) && row->type >= 0 && row->type < 64)
            types |= uint64_t{1} << row->type;
    }
    return types;
}

void MissionBook::Count(MissionType type, int32_t amount, std::optional<int32_t> reached) {
    for (MissionItemData& mission : m_Missions) {
        const MissionInfoJsonItem* row = m_Tables.GetMissionInfoJsonItemById(mission.id);
        if (!row || mission.state != kInProgress || row->type != static_cast<int32_t>(type) ||
            IsGift(row->id))
            continue;
        // An empty `reached` equals no number, so an event with only an amount never completes
        // such a mission.
        if (type == MissionType::NpcBlock) {
            // The target is the NPC to beat, not a count.
            if (reached != row->num_finish)
                continue;
            mission.num = 1;
            Finish(mission, *row);
        } else {
            // A reached value only raises the number: 3 after 5 leaves 5. Amounts add up in 64
            // bits so the sum cannot overflow before the cap: 8 plus 5 toward 10 is stored as 10
            // and finishes the mission.
            int64_t num = reached ? std::max<int64_t>(mission.num, *reached) : int64_t{mission.num} + amount;
            mission.num = static_cast<int32_t>(std::min<int64_t>(num, row->num_finish));
            if (mission.num >= row->num_finish)
                Finish(mission, *row);
        }
        m_Changed = true;
    }
    // Runs after the loop, so that gifts see the points of every task this event finished.
    CompleteGifts();
}

// Gifts open at their point thresholds: 50 and 100 on the day's points, the others on the week's.
void MissionBook::CompleteGifts() {
    for (MissionItemData& mission : m_Missions) {
        const MissionInfoJsonItem* row = m_Tables.GetMissionInfoJsonItemById(mission.id);
        if (!row || row->mission_type != kDaily || !IsGift(row->id) || mission.state != kInProgress)
            continue;
        int32_t points = row->id <= kDailyRenewLast ? m_Daily.num_day : m_Daily.num_week;
        if (points != mission.num) {
            mission.num = std::min(points, row->num_finish);
            m_Changed = true;
        }
        if (points >= row->num_finish)
            mission.state = kClaimable;
    }
}

// Finds the mission and its table row before changing anything, so a refusal leaves the book as it
// was.
std::optional<std::vector<ItemInfo>> MissionBook::Claim(int32_t missionId) {
    auto found = std::ranges::find(m_Missions, missionId, &MissionItemData::id);
    const MissionInfoJsonItem* row = m_Tables.GetMissionInfoJsonItemById(missionId);
    if (found == m_Missions.end() || found->state != kClaimable || !row)
        return std::nullopt;
    std::vector<ItemInfo> reward = ItemModule::StringToListItemInfo(row->listReward);
    m_Changed = true;
    // Side and daily missions stay in the list as taken, which blocks a second claim; renewal
    // brings the daily ones back.
    if (row->mission_type != kStory) {
        found->state = kTaken;
        return reward;
    }
    // A claimed story mission leaves the list and the next one of the table follows.
    m_Missions.erase(found);
    const auto& rows = m_Tables.listMissionInfoJson;
    // The search starts at the claimed row and goes by table order, not by id. When no story row
    // follows, the story ends and nothing is added.
    auto next = std::find_if(
        std::ranges::find(rows, missionId, &MissionInfoJsonItem::id), rows.end(),
        [missionId](const MissionInfoJsonItem& r) { return r.mission_type == kStory && r.id != missionId; });
    if (next != rows.end())
        Append(*next);
    SortAsStored();
    return reward;
}

void MissionBook::Save() {
    m_Roles.UpdateMissions(m_RoleId, m_Stored, m_Missions);
    // Moves the comparison copy forward, so a second Save starts from what this one wrote.
    m_Stored = m_Missions;
    // Most counts move a mission along without completing a daily task: the points stay.
    if (m_Daily == m_StoredDaily && m_StampsStored)
        return;
    m_Roles.SetDaily(m_RoleId, m_Daily, m_Day, WeekOf(m_Day));
    m_StoredDaily = m_Daily;
    m_StampsStored = true;
}

} // namespace server
