/*
 * Checks the mission list: reading and writing it as text, sorting it for two screens, and
 * renewing it each day or week. An id decides the slot on the daily page, while category and state
 * decide what the main screen shows and in which order. Resets remove the daily missions that are
 * due and append fresh ones from the game's table, so those tests need the tables loaded. In the
 * data used here, categories 1, 2 and 3 are story, side and daily missions, and states 1, 2 and 3
 * are in progress, claimable and taken.
 */
#include "features/MissionInfo.h"
#include "FeatureTables.h"
#include "base/Log.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

MissionItemData Mission(int32_t id, int32_t category, int32_t num, int32_t state) {
    MissionItemData data;
    data.id = id;
    data.mission_type = category;
    data.num = num;
    data.state = state;
    return data;
}

using Row = std::tuple<int32_t, int32_t, int32_t, int32_t>;

// Turning missions into tuples lets a whole list be compared in one check, order included, and
// printed readably when it fails.
std::vector<Row> Rows(const std::vector<MissionItemData>& list) {
    std::vector<Row> rows;
    for (const MissionItemData& data : list)
        rows.emplace_back(data.id, data.mission_type, data.num, data.state);
    return rows;
}

std::vector<int32_t> Ids(const std::vector<const MissionItemData*>& list) {
    std::vector<int32_t> ids;
    for (const MissionItemData* data : list)
        ids.push_back(data->id);
    return ids;
}

TEST(Missions, InitKeepsThePointsAndTheListInTheServersOrder) {
    MissionInfo info;
    DailyData daily;
    daily.num_day = 35;
    daily.num_week = 120;
    // The two missions with id 3 are both kept, since Init does not merge repeats. Their different
    // numbers show which one a lookup finds.
    info.Init(daily, {Mission(10001, 1, 2, 1), Mission(3, 3, 0, 1), Mission(3, 3, 9, 2)});
    EXPECT_EQ(info.dailyData, daily);
    EXPECT_EQ(Rows(info.listMissionItemData),
              (std::vector<Row>{{10001, 1, 2, 1}, {3, 3, 0, 1}, {3, 3, 9, 2}}));
    ASSERT_NE(info.GetItemDataById(3), nullptr);
    // The result is the address of an element in the list itself, so it must not be held across a
    // change to that list.
    EXPECT_EQ(info.GetItemDataById(3), &info.listMissionItemData[1]) << "the first of that id";
    EXPECT_EQ(info.GetItemDataById(4), nullptr);
}

TEST(Missions, ListTextReadsAndWritesFourNumbersAnEntry) {
    MissionInfo info;
    // Each entry is id, category, number and state in that order, so 5_3_1_2 is daily mission 5
    // with number 1, ready to claim.
    info.SetListItemData("10001_1_2_1|5_3_1_2|300_3_0_3");
    EXPECT_EQ(Rows(info.listMissionItemData),
              (std::vector<Row>{{10001, 1, 2, 1}, {5, 3, 1, 2}, {300, 3, 0, 3}}));
    EXPECT_EQ(info.GetListItemInfo(), "10001_1_2_1|5_3_1_2|300_3_0_3");
    info.SetListItemData("");
    EXPECT_TRUE(info.listMissionItemData.empty());
    EXPECT_EQ(info.GetListItemInfo(), "");
}

TEST(Missions, ShortEntryIsLoggedWithTheWholeTextAndSkipped) {
    CapturedLog log;
    MissionInfo info;
    // The old mission 9 must be gone afterwards: reading a text replaces the list and does not add
    // to it.
    info.listMissionItemData = {Mission(9, 3, 0, 1)};
    info.SetListItemData("1_3_0_1|2_3_0|4_3_1_2");
    EXPECT_EQ(Rows(info.listMissionItemData), (std::vector<Row>{{1, 3, 0, 1}, {4, 3, 1, 2}}));
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"Error,任务数据异常 s = 1_3_0_1|2_3_0|4_3_1_2"});
}

struct SlotCase {
    int32_t id;
    DailySlot slot;
};

class MissionDailySlot : public ::testing::TestWithParam<SlotCase> {};

TEST_P(MissionDailySlot, FollowsTheIdRanges) {
    EXPECT_EQ(MissionInfo::GetDailySlot(GetParam().id), GetParam().slot) << GetParam().id;
}

// The ids sit on both sides of each limit: 1 to 49 are tasks, 50 and 100 are the two daily gifts,
// and 101 to 10000 are weekly gifts. The gap from 51 to 99 and the ids from 10001 up have no slot.
INSTANTIATE_TEST_SUITE_P(Cases, MissionDailySlot,
                         ::testing::Values(SlotCase{1, DailySlot::Task}, SlotCase{49, DailySlot::Task},
                                           SlotCase{50, DailySlot::Gift50}, SlotCase{51, DailySlot::None},
                                           SlotCase{99, DailySlot::None}, SlotCase{100, DailySlot::Gift100},
                                           SlotCase{101, DailySlot::WeeklyGift},
                                           SlotCase{300, DailySlot::WeeklyGift},
                                           SlotCase{10000, DailySlot::WeeklyGift},
                                           SlotCase{10001, DailySlot::None},
                                           SlotCase{20005, DailySlot::None}));

TEST(Missions, DailyPanelSortsTheMissionsIntoRowsGiftsAndWeeklyGifts) {
    MissionInfo info;
    // The story mission 10001 and the side mission 20001 must not reach the page. Tasks 3, 1 and 7
    // are out of id order here, which shows that the page keeps the list's order.
    info.listMissionItemData = {Mission(10001, 1, 0, 1), Mission(3, 3, 1, 1),   Mission(150, 3, 0, 1),
                                Mission(1, 3, 5, 3),     Mission(100, 3, 0, 1), Mission(50, 3, 0, 2),
                                Mission(7, 3, 1, 2),     Mission(300, 3, 0, 1), Mission(20001, 2, 0, 1)};
    const MissionInfo::DailyPanel panel = info.GetDailyPanel();
    EXPECT_EQ(Ids(panel.tasks), (std::vector<int32_t>{3, 1, 7})) << "taken tasks stay on the page";
    ASSERT_NE(panel.gift50, nullptr);
    EXPECT_EQ(panel.gift50->state, 2);
    ASSERT_NE(panel.gift100, nullptr);
    EXPECT_EQ(panel.gift100->id, 100);
    EXPECT_EQ(Ids(panel.weeklyGifts), (std::vector<int32_t>{150, 300}));

    // A second call must give the same rows, so building the panel may neither use up the missions
    // nor add to an earlier result.
    const MissionInfo::DailyPanel again = info.GetDailyPanel();
    EXPECT_EQ(Ids(again.tasks), Ids(panel.tasks));
}

TEST(Missions, DailyPanelWithoutGiftsLeavesTheirSlotsEmpty) {
    MissionInfo info;
    info.listMissionItemData = {Mission(2, 3, 0, 1)};
    const MissionInfo::DailyPanel panel = info.GetDailyPanel();
    // A missing gift is a null pointer, so code that draws the page has to test for it first.
    EXPECT_EQ(panel.gift50, nullptr);
    EXPECT_EQ(panel.gift100, nullptr);
    EXPECT_TRUE(panel.weeklyGifts.empty());
}

TEST(Missions, MainScreenShowsOpenStoryAndSideMissionsAndDailyTasksClaimableFirst) {
    MissionInfo info;
    info.listMissionItemData = {
        Mission(10001, 1, 0, 1), Mission(5, 3, 1, 2),     Mission(20003, 2, 1, 2), Mission(2, 3, 0, 1),
        Mission(1, 3, 5, 3),     Mission(50, 3, 0, 2),    Mission(300, 3, 0, 1),   Mission(20001, 2, 0, 1),
        Mission(10002, 1, 0, 2), Mission(20002, 2, 1, 3), Mission(4, 3, 1, 2),
    };
    // Claimable missions come first, and within each half the order is story, side, daily. Tasks 4
    // and 5 come out by id although 5 stands earlier in the list. Missions 1 and 20002 are already
    // taken and are left out, as are the gifts 50 and 300, even though 50 could be claimed.
    EXPECT_EQ(Ids(info.GetMainScreenMissions()), (std::vector<int32_t>{10002, 20003, 4, 5, 10001, 20001, 2}));
}

TEST(Missions, ClaimableDailyTaskComesBeforeAStoryMissionInProgress) {
    MissionInfo info;
    info.listMissionItemData = {Mission(10001, 1, 0, 1), Mission(5, 3, 1, 2)};
    EXPECT_EQ(Ids(info.GetMainScreenMissions()), (std::vector<int32_t>{5, 10001}));
}

TEST(Missions, OnlyAFinishedMissionIsClaimable) {
    EXPECT_FALSE(MissionInfo::IsClaimable(Mission(1, 3, 0, 1)));
    // The state alone decides: with the same number 5, state 2 can be claimed and state 3 cannot.
    EXPECT_TRUE(MissionInfo::IsClaimable(Mission(1, 3, 5, 2)));
    EXPECT_FALSE(MissionInfo::IsClaimable(Mission(1, 3, 5, 3)));
}

class MissionReset : public FeatureTables {
protected:
    // The category-3 rows of the table within the range, in table order, as fresh missions.
    std::vector<Row> FreshDailyRows(bool weekly) const {
        std::vector<Row> rows;
        // The expected rows are read from the loaded table, so added missions are followed without
        // editing the tests. A daily reset stops at id 100, which takes in both daily gifts.
        for (const MissionInfoJsonItem& row : tables.listMissionInfoJson)
            if (row.mission_type == 3 && (weekly || row.id <= 100))
                rows.emplace_back(row.id, 3, 0, 1);
        return rows;
    }

    // A used list that mixes what a reset must keep with what it must renew: story and side
    // missions, a taken task, a taken daily gift, and two weekly gifts in different states.
    MissionInfo Played() const {
        MissionInfo info;
        info.listMissionItemData = {Mission(10003, 1, 2, 1), Mission(1, 3, 5, 3),     Mission(150, 3, 0, 2),
                                    Mission(50, 3, 0, 3),    Mission(20002, 2, 1, 2), Mission(300, 3, 0, 1)};
        return info;
    }
};

TEST_F(MissionReset, DailyRenewsTasksAndTheTwoDailyGifts) {
    MissionInfo info = Played();
    info.ResetDailyInfo(1767225600, 1);
    EXPECT_EQ(info.time_daily, "1767225600");
    // Survivors keep their order and the fresh rows follow in table order. Mission 1 and gift 50
    // are removed and return with number 0 and state 1, while weekly gift 150 stays claimable.
    std::vector<Row> expected = {{10003, 1, 2, 1}, {150, 3, 0, 2}, {20002, 2, 1, 2}, {300, 3, 0, 1}};
    for (const Row& row : FreshDailyRows(false))
        expected.push_back(row);
    EXPECT_EQ(Rows(info.listMissionItemData), expected);
    // The expected list comes from the table itself, so this fixed count guards against a table
    // whose daily rows have gone missing.
    EXPECT_EQ(FreshDailyRows(false).size(), 10u) << "eight tasks and the gifts 50 and 100";
}

TEST_F(MissionReset, WeeklyRenewsTheWholeDailySystem) {
    MissionInfo info = Played();
    info.ResetDailyInfo(42, MissionInfo::kWeeklyReset);
    EXPECT_EQ(info.time_daily, "42");
    // Unlike the daily reset, this also removes 150 and 300, even though 150 was still waiting to
    // be claimed. Only the story and side missions survive.
    std::vector<Row> expected = {{10003, 1, 2, 1}, {20002, 2, 1, 2}};
    for (const Row& row : FreshDailyRows(true))
        expected.push_back(row);
    EXPECT_EQ(Rows(info.listMissionItemData), expected);
}

} // namespace
