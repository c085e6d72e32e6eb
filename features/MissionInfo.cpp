/*
 * Keeps the role's mission list and answers what the mission screens ask of it. The list arrives
 * whole through Init or is parsed from text by SetListItemData, and GetListItemInfo writes the
 * same text back. ResetDailyInfo swaps the daily part for fresh rows of the config table. The two
 * view methods sort missions by id slot, category and state, and hand out pointers into
 * listMissionItemData, so a result is good only until that list next changes.
 */
#include "features/MissionInfo.h"

#include "base/Log.h"
#include "config/JsonModule.h"
#include "state/Common.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr char kEntrySeparator = '|';
constexpr char kFieldSeparator = '_';

// ResetDailyInfo uses this one test both to remove old missions and to add new ones, so what is
// dropped and what is added cover the same ids.
bool RenewedBy(int32_t missionId, int32_t type) {
    return type == MissionInfo::kWeeklyReset || missionId <= MissionInfo::kGift100Id;
}

bool ShownOnMainScreen(const MissionItemData& itemData) {
    if (itemData.state == MissionInfo::kStateRewarded)
        return false;
    // Story and side missions show whatever their id; a daily one must also have an id below 50,
    // which keeps the gifts off the main screen.
    if (itemData.mission_type == MissionInfo::kCategoryStory ||
        itemData.mission_type == MissionInfo::kCategorySide)
        return true;
    return itemData.mission_type == MissionInfo::kCategoryDaily &&
           MissionInfo::GetDailySlot(itemData.id) == DailySlot::Task;
}

} // namespace

void MissionInfo::Init(DailyData daily, std::vector<MissionItemData> list) {
    dailyData = std::move(daily);
    listMissionItemData = std::move(list);
}

const MissionItemData* MissionInfo::GetItemDataById(int32_t missionId) const {
    const auto found =
        std::find_if(listMissionItemData.begin(), listMissionItemData.end(),
                     [missionId](const MissionItemData& data) { return data.id == missionId; });
    return found == listMissionItemData.end() ? nullptr : &*found;
}

void MissionInfo::SetListItemData(const std::string& s) {
    listMissionItemData.clear();
    for (const std::string& entry : Common::StringToListString(s, kEntrySeparator)) {
        const std::vector<int32_t> numbers = Common::StringToListInt(entry, kFieldSeparator);
        // Only the first four numbers are read, so an entry with more is still accepted. The log
        // gets the whole text, not just the short entry.
        if (numbers.size() < 4) {
            Log::Error("Error,任务数据异常 s = " + s);
            continue;
        }
        MissionItemData data;
        data.id = numbers[0];
        data.mission_type = numbers[1];
        data.num = numbers[2];
        data.state = numbers[3];
        listMissionItemData.push_back(std::move(data));
    }
}

std::string MissionInfo::GetListItemInfo() const {
    std::vector<std::string> entries;
    for (const MissionItemData& data : listMissionItemData)
        entries.push_back(
            Common::Format("{0}_{1}_{2}_{3}", {std::to_string(data.id), std::to_string(data.mission_type),
                                               std::to_string(data.num), std::to_string(data.state)}));
    return Common::ListToString(entries, kEntrySeparator);
}

void MissionInfo::ResetDailyInfo(int64_t curTime, int32_t type) {
    time_daily = std::to_string(curTime);
    // The category is tested first, so story and side missions survive even with a low id.
    std::erase_if(listMissionItemData, [type](const MissionItemData& data) {
        return data.mission_type == kCategoryDaily && RenewedBy(data.id, type);
    });
    for (const MissionInfoJsonItem& row : JsonModule::Instance()->listMissionInfoJson) {
        if (row.mission_type != kCategoryDaily || !RenewedBy(row.id, type))
            continue;
        MissionItemData data;
        data.id = row.id;
        data.mission_type = row.mission_type;
        data.num = 0;
        data.state = kStateDoing;
        listMissionItemData.push_back(std::move(data));
    }
}

// For example 49 is a task, 51 to 99 have no slot, 101 and 10000 are weekly gifts and 10001 has
// none.
DailySlot MissionInfo::GetDailySlot(int32_t missionId) {
    if (missionId < kGift50Id)
        return DailySlot::Task;
    if (missionId == kGift50Id)
        return DailySlot::Gift50;
    if (missionId == kGift100Id)
        return DailySlot::Gift100;
    if (missionId > kGift100Id && missionId <= kLastDailySystemId)
        return DailySlot::WeeklyGift;
    return DailySlot::None;
}

// A gift pointer stays null when the list lacks that id; if the id occurs twice, the later entry
// wins.
MissionInfo::DailyPanel MissionInfo::GetDailyPanel() const {
    DailyPanel panel;
    for (const MissionItemData& data : listMissionItemData) {
        switch (GetDailySlot(data.id)) {
        case DailySlot::Task:
            panel.tasks.push_back(&data);
            break;
        case DailySlot::Gift50:
            panel.gift50 = &data;
            break;
        case DailySlot::Gift100:
            panel.gift100 = &data;
            break;
        case DailySlot::WeeklyGift:
            panel.weeklyGifts.push_back(&data);
            break;
        case DailySlot::None:
            break;
        }
    }
    return panel;
}

std::vector<const MissionItemData*> MissionInfo::GetMainScreenMissions() const {
    std::vector<const MissionItemData*> shown;
    for (const MissionItemData& data : listMissionItemData) {
        if (ShownOnMainScreen(data))
            shown.push_back(&data);
    }
    // Negating the state puts the higher one first: claimable (2) becomes -2 and sorts before in
    // progress (1) at -1.
    std::stable_sort(shown.begin(), shown.end(), [](const MissionItemData* a, const MissionItemData* b) {
        return std::tuple(-a->state, a->mission_type, a->id) < std::tuple(-b->state, b->mission_type, b->id);
    });
    return shown;
}
