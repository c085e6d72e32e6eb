/*
 * Checks arena reward boxes, which are bag items whose content text holds a state and a grade.
 * Init parses that text into the box, SetState writes it back, and the captions, unlock time and
 * reward list are worked out from the grade and the item's table row. The fixture's helpers build
 * boxes straight from an id and a content text and flatten rewards into comparable pairs. It
 * derives from FeatureTables because the item rows come from the tables.
 */
#include "FeatureTables.h"
#include "features/ArenaInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// Box kinds of the item table, by quality 1 to 4: unlock 30, 90, 240 and 480 minutes.
constexpr int32_t kBoxQuality1 = 20061;
constexpr int32_t kBoxQuality2 = 20062;
constexpr int32_t kBoxQuality3 = 20063;
constexpr int32_t kBoxQuality4 = 20064;

class ArenaBox : public FeatureTables {
protected:
    static ItemInfo Item(int32_t id, const std::string& content, int32_t num = 1) {
        ItemInfo item;
        item.Init(id, num, content);
        return item;
    }

    static ArenaBoxInfo Box(int32_t id, const std::string& content) {
        ArenaBoxInfo box;
        box.Init(0, Item(id, content));
        return box;
    }

    using Rewards = std::vector<std::pair<int32_t, int32_t>>;

    // Keeps the order of the list, so the comparisons check the sequence of rewards as well as the
    // amounts.
    static Rewards RewardsOf(const ArenaBoxInfo& box) {
        Rewards rewards;
        for (const ItemInfo& item : box.GetListReward())
            rewards.emplace_back(item.id, item.num);
        return rewards;
    }
};

TEST_F(ArenaBox, ContentGivesStateAndGradeOrALockedBoxOfGradeZero) {
    // Content is "state,grade", with 0 locked, 1 unlocking and 2 unlocked. A lone "2" lacks the
    // grade, so the whole text is dropped and the box is locked at grade 0, while a third field as
    // in "1,4,9" is ignored.
    struct Case {
        const char* content;
        ArenaBoxState state;
        int32_t grade;
    };
    for (const Case& c :
         {Case{"0,3", ArenaBoxState::state_lock, 3}, Case{"1,0", ArenaBoxState::state_unlocking, 0},
          Case{"2,8", ArenaBoxState::state_unlock, 8}, Case{"2", ArenaBoxState::state_lock, 0},
          Case{"", ArenaBoxState::state_lock, 0}, Case{"1,4,9", ArenaBoxState::state_unlocking, 4}}) {
        ArenaBoxInfo box;
        // Starts from values other than the defaults, so that the rows expecting a locked box of
        // grade 0 prove that Init resets both.
        box.state = ArenaBoxState::state_unlock;
        box.grade = 6;
        box.Init(3, Item(kBoxQuality2, c.content));
        EXPECT_EQ(box.index, 3) << c.content;
        EXPECT_EQ(box.itemInfo.id, kBoxQuality2) << c.content;
        EXPECT_EQ(box.state, c.state) << c.content;
        EXPECT_EQ(box.grade, c.grade) << c.content;
    }
}

TEST_F(ArenaBox, CaptionCountsTheGradeFromOne) {
    // The stored grade starts at zero: 0 is shown as 1, and 8 as 9.
    EXPECT_EQ(Box(kBoxQuality1, "0,0").GetStrTextGrade(), "1阶竞技场");
    EXPECT_EQ(Box(kBoxQuality1, "0,8").GetStrTextGrade(), "9阶竞技场");
}

TEST_F(ArenaBox, UnlockTimeIsTheRowsMinutesInHoursWithTwoDecimals) {
    // 30 minutes / 60 = 0.50 hours; the two decimals stay even for whole hours, as in 4.00.
    EXPECT_EQ(Box(kBoxQuality1, "0,0").GetStrUnlockTime(), "0.50小时");
    EXPECT_EQ(Box(kBoxQuality2, "0,0").GetStrUnlockTime(), "1.50小时");
    EXPECT_EQ(Box(kBoxQuality3, "0,0").GetStrUnlockTime(), "4.00小时");
    EXPECT_EQ(Box(kBoxQuality4, "0,0").GetStrUnlockTime(), "8.00小时");
}

TEST_F(ArenaBox, SetStateRewritesTheContentWithTheGrade) {
    ArenaBoxInfo box = Box(kBoxQuality3, "0,5");
    box.SetState(ArenaBoxState::state_unlocking);
    EXPECT_EQ(box.state, ArenaBoxState::state_unlocking);
    EXPECT_EQ(box.itemInfo.content, "1,5");
    // Parsing the rewritten item again shows that the new state would survive being read from the
    // bag.
    ArenaBoxInfo reread;
    reread.Init(0, box.itemInfo);
    EXPECT_EQ(reread.state, ArenaBoxState::state_unlocking);
    EXPECT_EQ(reread.grade, 5);
}

TEST_F(ArenaBox, RewardsScaleWithQualityAndGrade) {
    // In the rows, g is the stored grade plus one, so "2,3" is g 4, and x equals q squared over 2:
    // 0.5, 2, 4.5, 8. Berries are paid out greedily from the largest: 18500 = 2 x 8000 + 2000 +
    // 500, and 1625 = 3 x 500 + 100 with 25 dropped. Sizes with a count of zero get no entry.
    struct Case {
        int32_t box;
        const char* content;
        Rewards rewards;
    };
    // Gold (1), trainer experience (5), experience berries largest first (20004 down to 20001,
    // worth 8000, 2000, 500 and 100), Starsand (20111).
    const std::vector<Case> cases = {
        // q 1, g 1: x 0.5; gold 315, exp 575, berries for 625 (25 left over), Starsand 3.
        {kBoxQuality1, "2,0", {{1, 315}, {5, 575}, {20002, 1}, {20001, 1}, {20111, 3}}},
        // q 2, g 4: x 2; gold 540, exp 1700, berries for 2500, Starsand 18.
        {kBoxQuality2, "2,3", {{1, 540}, {5, 1700}, {20003, 1}, {20002, 1}, {20111, 18}}},
        // q 3, g 1: x 4.5; gold 435, exp 1175, berries for 1625, Starsand 11.
        {kBoxQuality3, "2,0", {{1, 435}, {5, 1175}, {20002, 3}, {20001, 1}, {20111, 11}}},
        // q 4, g 9: x 8; gold 2460, exp 11300, berries for 18500, Starsand 146.
        {kBoxQuality4, "2,8", {{1, 2460}, {5, 11300}, {20004, 2}, {20003, 1}, {20002, 1}, {20111, 146}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RewardsOf(Box(c.box, c.content)), c.rewards) << c.box << " " << c.content;
}

TEST_F(ArenaBox, BoxesAreTheBoxItemsOfTheBagInBagOrder) {
    // Items 20001 and 20111 are no boxes and must be skipped. The index counts boxes and not bag
    // places: the box in second place gets index 0.
    const std::vector<ItemInfo> bag = {Item(20001, "", 4), Item(kBoxQuality3, "1,2"), Item(20111, "", 9),
                                       Item(kBoxQuality1, "0,0"), Item(kBoxQuality4, "2,7")};
    const std::vector<ArenaBoxInfo> boxes = ArenaInfo().GetListArenaBoxInfo(bag);
    // Fatal, because the loop below uses each index on the three expected rows.
    ASSERT_EQ(boxes.size(), 3u);
    const std::vector<std::tuple<int32_t, ArenaBoxState, int32_t>> expected = {
        {kBoxQuality3, ArenaBoxState::state_unlocking, 2},
        {kBoxQuality1, ArenaBoxState::state_lock, 0},
        {kBoxQuality4, ArenaBoxState::state_unlock, 7}};
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].index, static_cast<int32_t>(i));
        EXPECT_EQ(std::tuple(boxes[i].itemInfo.id, boxes[i].state, boxes[i].grade), expected[i]) << i;
    }
}

} // namespace
