#pragma once

#include "net/proto/ProtoRecords.h"

#include <cstdint>
#include <string>
#include <vector>

// Where a mission of the daily system shows on the mission screen, by its id.
enum class DailySlot { Task, Gift50, Gift100, WeeklyGift, None };

// The role's missions and activity points as the server last sent them.
class MissionInfo {
public:
    // Mission categories: story, side, and the daily system.
    static constexpr int32_t kCategoryStory = 1;
    static constexpr int32_t kCategorySide = 2;
    static constexpr int32_t kCategoryDaily = 3;
    // Mission states.
    static constexpr int32_t kStateDoing = 1;
    static constexpr int32_t kStateClaimable = 2;
    static constexpr int32_t kStateRewarded = 3;
    // Ids of the daily system: tasks below 50, the two daily gifts, weekly gifts up to 10000.
    static constexpr int32_t kGift50Id = 50;
    static constexpr int32_t kGift100Id = 100;
    static constexpr int32_t kLastDailySystemId = 10000;
    // The day's points fill the daily bar at this many.
    static constexpr int32_t kDailyPointsMax = 100;
    // ResetDailyInfo's type for the weekly reset; any other is the daily one.
    static constexpr int32_t kWeeklyReset = 2;

    // What the daily page shows, in the order of the role's missions.
    struct DailyPanel {
        std::vector<const MissionItemData*> tasks;
        const MissionItemData* gift50 = nullptr;
        const MissionItemData* gift100 = nullptr;
        std::vector<const MissionItemData*> weeklyGifts;
    };

    int32_t id = -1;
    int32_t id_info = -1;
    std::vector<MissionItemData> listMissionItemData;
    std::string time_daily;
    DailyData dailyData;

    void Init(DailyData daily, std::vector<MissionItemData> list);
    // The first mission with the id, or none.
    const MissionItemData* GetItemDataById(int32_t missionId) const;

    // "id_mission_type_num_state" entries joined by '|'; a short entry is logged and skipped.
    void SetListItemData(const std::string& s);
    std::string GetListItemInfo() const;
    // Renews the daily-system missions from the table: the weekly reset all of them, the daily
    // one those of id 100 and below.
    void ResetDailyInfo(int64_t curTime, int32_t type);

    static DailySlot GetDailySlot(int32_t missionId);
    static bool IsClaimable(const MissionItemData& itemData) { return itemData.state == kStateClaimable; }
    DailyPanel GetDailyPanel() const;
    // The open story and side missions and daily tasks: claimable first, then by category and id.
    std::vector<const MissionItemData*> GetMainScreenMissions() const;
};
