/*
 * Checks how an arena team is kept as text and linked to the monsters a role owns. The text holds
 * one "id_position" entry per monster, joined by "|", and is cleaned of short and repeated
 * entries. The cleaned text is then turned into a list whose entries point at monsters in the
 * given collection, so that collection has to outlive the links. Setting, switching and changing
 * the team edit the text, and the last two also rebuild the links from it.
 */
#include "base/Log.h"
#include "features/ArenaInfo.h"
#include "state/FlatStringError.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

constexpr const char* kMalformed = "Error,ArenaInfo 上场队伍值有问题 listMonster = ";
constexpr const char* kRepeated = "Error,ArenaInfo 上场队伍有重复 listMonster = ";
constexpr const char* kNotOwned = "Error, 没有找到该Id的精灵，id = ";

// Owned monsters known only by their collection ids, which is all the team rules read.
ArenaInfo::MonsterList Owned(std::initializer_list<int32_t> ids) {
    ArenaInfo::MonsterList list;
    for (int32_t id : ids) {
        auto monster = std::make_unique<MonsterInfo>();
        monster->id = id;
        list.push_back(std::move(monster));
    }
    return list;
}

// The team as (collection id, position) pairs in list order.
std::vector<std::pair<int32_t, int32_t>> Team(const ArenaInfo& arena) {
    std::vector<std::pair<int32_t, int32_t>> team;
    for (const auto& entry : arena.listFMInfo)
        team.emplace_back(entry->monsterInfo->id, entry->id_pos);
    return team;
}

// The two counts are log lines per dropped entry, not per check: a text with two repeats is logged
// twice.
struct CheckCase {
    const char* listMonster;
    const char* checked;
    int malformedLogs;
    int repeatLogs;
};

class ArenaTeamCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ArenaTeamCheck, KeepsTheEarliestOfEachMonsterAndPositionAndDropsShortEntries) {
    const CheckCase& c = GetParam();
    CapturedLog log;
    ArenaInfo arena;
    arena.listMonster = c.listMonster;
    arena.CheckListMonster();
    EXPECT_EQ(arena.listMonster, c.checked);
    // The log quotes the text as it was before the check, even when several entries are dropped,
    // so the lines can be counted by the original input.
    EXPECT_EQ(log.Count(LogLevel::Error, std::string(kMalformed) + c.listMonster), c.malformedLogs);
    EXPECT_EQ(log.Count(LogLevel::Error, std::string(kRepeated) + c.listMonster), c.repeatLogs);
    // The total must equal the two counts, so a line with other wording fails the case as well.
    EXPECT_EQ(log.Lines().size(), static_cast<size_t>(c.malformedLogs + c.repeatLogs));
}

// In "11_0|12_0|11_2" the second entry repeats position 0 and the third repeats monster 11, so
// both go. In "1_0|2_0|2_1" the last entry is dropped because of 2_0, which is then dropped
// because of 1_0, so monster 2 leaves the team entirely. Empty text has no entries and logs
// nothing, but an empty piece between two bars counts as a short entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArenaTeamCheck,
    ::testing::Values(CheckCase{"", "", 0, 0}, CheckCase{"11_0|12_1|13_5", "11_0|12_1|13_5", 0, 0},
                      CheckCase{"11_0|12_0|11_2", "11_0", 0, 2}, CheckCase{"11_0|7|12_1", "11_0|12_1", 1, 0},
                      CheckCase{"7|11_0", "11_0", 1, 0}, CheckCase{"11_0||12_1", "11_0|12_1", 1, 0},
                      CheckCase{"7|8", "", 2, 0},
                      // The back-to-front walk compares with earlier entries that go later too.
                      CheckCase{"1_0|2_0|2_1", "1_0", 0, 2}, CheckCase{"5_3|6_4|5_3", "5_3|6_4", 0, 1},
                      // An entry keeps its own text, extra numbers included.
                      CheckCase{"11_0_9|12_1", "11_0_9|12_1", 0, 0}));

TEST(ArenaTeam, NonNumericEntryEndsTheCheck) {
    ArenaInfo arena;
    // A short entry is logged and dropped, whereas a non-numeric id throws out of the check, so
    // callers have to be ready for both.
    arena.listMonster = "11_0|x_1";
    EXPECT_THROW(arena.CheckListMonster(), FlatStringError);
}

TEST(ArenaTeam, InitCopiesTheRecordAndLinksTheOwnedTeamMonsters) {
    ArenaInfo::MonsterList owned = Owned({11, 12, 13});
    ArenaData data;
    data.id = 4;
    data.id_info = 9;
    data.score = 450;
    data.score_max = 800;
    data.money = 70;
    // Monster 13 stands here twice, so Init has to drop 13_4 before it links the team.
    data.listMonster = "13_2|11_0|13_4";
    data.curBoxIndex = 3;
    data.boxCount = 4;
    data.unlockBoxInfo = "1767225600";
    ArenaInfo arena;
    arena.Init(data, owned);

    EXPECT_EQ(arena.listMonster, "13_2|11_0");
    // Starting from the input record means that any field other than the team text that Init or
    // GetArenaData loses or alters shows up as a difference.
    ArenaData expected = data;
    expected.listMonster = "13_2|11_0";
    EXPECT_EQ(arena.GetArenaData(), expected);
    EXPECT_EQ(arena.maxFightNum, 6);
    ASSERT_EQ(arena.listFMInfo.size(), 2u);
    // The same address is expected, not an equal copy: the link refers to the role's own monster.
    // The list follows the text, so monster 13 at position 2 comes first.
    EXPECT_EQ(arena.listFMInfo[0]->monsterInfo, owned[2].get());
    EXPECT_EQ(arena.listFMInfo[1]->monsterInfo, owned[0].get());
    EXPECT_EQ(Team(arena), (std::vector<std::pair<int32_t, int32_t>>{{13, 2}, {11, 0}}));
}

TEST(ArenaTeam, MissingTextsOfTheRecordReadAsEmpty) {
    ArenaInfo arena;
    // Old values are put in first, so that texts missing from the record must clear them and not
    // merely leave them alone.
    arena.listMonster = "11_0";
    arena.unlockBoxInfo = "5";
    // The temporary collection is gone after this statement. That does no harm here because the
    // team is empty, but a linked team would be left with dangling pointers.
    arena.Init(ArenaData{}, Owned({11}));
    EXPECT_EQ(arena.listMonster, "");
    EXPECT_EQ(arena.unlockBoxInfo, "");
    EXPECT_TRUE(arena.listFMInfo.empty());
}

TEST(ArenaTeam, MonsterTheRoleDoesNotOwnIsLoggedAndSkipped) {
    ArenaInfo::MonsterList owned = Owned({11, 12});
    CapturedLog log;
    ArenaInfo arena;
    arena.listMonster = "11_0|99_1|12_2";
    arena.UpdateListFMInfo(owned);
    // Skipping 99 does not close the gap: monster 12 keeps position 2. The team text is not
    // checked for ownership beforehand, so the linked list can be shorter than the text.
    EXPECT_EQ(Team(arena), (std::vector<std::pair<int32_t, int32_t>>{{11, 0}, {12, 2}}));
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{std::string(kNotOwned) + "99, listMonster = 11_0|99_1|12_2"});
}

TEST(ArenaTeam, RebuildingLinksTheNewCollection) {
    ArenaInfo::MonsterList first = Owned({11});
    ArenaInfo arena;
    arena.listMonster = "11_0";
    arena.UpdateListFMInfo(first);
    // Both collections are alive at once, so the two monsters with id 11 have different addresses
    // and the last check can tell an old link from a new one.
    ArenaInfo::MonsterList replaced = Owned({11});
    arena.UpdateListFMInfo(replaced);
    ASSERT_EQ(arena.listFMInfo.size(), 1u);
    EXPECT_EQ(arena.listFMInfo[0]->monsterInfo, replaced[0].get());
}

TEST(ArenaTeam, SetListMonsterJoinsAndChecks) {
    ArenaInfo arena;
    // Joining gives "11_0|12_0|13_1", and the check then drops 12 because position 0 is taken.
    arena.SetListMonster({"11_0", "12_0", "13_1"});
    EXPECT_EQ(arena.listMonster, "11_0|13_1");
    arena.SetListMonster({});
    EXPECT_EQ(arena.listMonster, "");
}

struct SwitchCase {
    const char* listMonster;
    int32_t pos1;
    int32_t pos2;
    const char* switched;
};

class ArenaTeamSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(ArenaTeamSwitch, SwapsTheTwoPositionsAndRelinks) {
    const SwitchCase& c = GetParam();
    ArenaInfo::MonsterList owned = Owned({11, 12, 13});
    ArenaInfo arena;
    // Only the text is set, with no links built, so the switch has to work from the text and
    // create the links itself.
    arena.listMonster = c.listMonster;
    arena.SwitchFightMonsterPos(c.pos1, c.pos2, owned);
    EXPECT_EQ(arena.listMonster, c.switched);
    // A second arena linked directly from the expected text serves as the reference, which catches
    // a switch that edits the text but leaves old links behind.
    ArenaInfo fresh;
    fresh.listMonster = c.switched;
    fresh.UpdateListFMInfo(owned);
    EXPECT_EQ(Team(arena), Team(fresh));
}

// Positions are swapped but entries keep their order in the text: switching 0 and 2 turns 11_0
// into 11_2 in place. A position without a monster may take part, so 0 and 5 simply moves 11 to 5,
// and two empty positions change nothing.
INSTANTIATE_TEST_SUITE_P(Cases, ArenaTeamSwitch,
                         ::testing::Values(SwitchCase{"11_0|12_1|13_2", 0, 2, "11_2|12_1|13_0"},
                                           SwitchCase{"11_0|12_1", 1, 0, "11_1|12_0"},
                                           SwitchCase{"11_0|12_1", 0, 5, "11_5|12_1"},
                                           SwitchCase{"11_0|12_1", 3, 4, "11_0|12_1"},
                                           SwitchCase{"", 0, 1, ""}));

// An id_monsterSql of -1 empties the position, and does nothing if no monster stands there.
struct ChangeCase {
    const char* listMonster;
    int32_t id_monsterSql;
    int32_t pos;
    const char* changed;
};

class ArenaTeamChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ArenaTeamChange, ReplacesRemovesOrAppendsAtThePosition) {
    const ChangeCase& c = GetParam();
    ArenaInfo::MonsterList owned = Owned({11, 12, 13});
    ArenaInfo arena;
    arena.listMonster = c.listMonster;
    arena.ChangeListMonster(c.id_monsterSql, c.pos, owned);
    EXPECT_EQ(arena.listMonster, c.changed);
    ArenaInfo fresh;
    fresh.listMonster = c.changed;
    fresh.UpdateListFMInfo(owned);
    EXPECT_EQ(Team(arena), Team(fresh));
}

// The edit is made first and the repeat check runs on its result. Putting 11 at position 1 of
// "11_0|12_1" gives "11_0|11_1", which shrinks to "11_0", so 12 is lost and 11 does not move. With
// "12_1|11_0" the edited entry comes first, so 11 ends at position 1 and position 0 is left empty.
INSTANTIATE_TEST_SUITE_P(Cases, ArenaTeamChange,
                         ::testing::Values(ChangeCase{"11_0|12_1", 13, 1, "11_0|13_1"},
                                           ChangeCase{"11_0|12_1", -1, 0, "12_1"},
                                           ChangeCase{"11_0", 12, 3, "11_0|12_3"},
                                           ChangeCase{"11_0", -1, 3, "11_0"}, ChangeCase{"", 11, 0, "11_0"},
                                           // The monster already stands elsewhere: the earlier entry wins.
                                           ChangeCase{"11_0|12_1", 11, 1, "11_0"},
                                           ChangeCase{"12_1|11_0", 11, 1, "11_1"}));

} // namespace
