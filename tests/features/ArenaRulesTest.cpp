/*
 * Checks the arena's rules for scores, grades, waiting for a match and table-built opponents. A
 * score leads to a grade, and the grade to its caption, picture and rewards. Matching starts with
 * a randomly drawn threshold, then adds up frame times and reports a code on each update.
 * Opponents come from a table row whose team text is turned into monsters with negative ids. The
 * random generator and the log are shared between tests, so a test that replaces the generator has
 * to put a seeded one back.
 */
#include "FeatureTables.h"
#include "base/Log.h"
#include "features/ArenaGrade.h"
#include "features/ArenaInfo.h"
#include "state/RoleInfo.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

struct GradeCase {
    int32_t score;
    int32_t grade;
    const char* caption;
    int32_t rewardExp;
    int32_t rewardGold;
};

class ArenaGradeByScore : public ::testing::TestWithParam<GradeCase> {};

TEST_P(ArenaGradeByScore, GivesTheGradeItsCaptionAndTheRewards) {
    const GradeCase& c = GetParam();
    ArenaInfo arena;
    arena.score = c.score;
    EXPECT_EQ(arena.GetArenaGradeId(), c.grade);
    EXPECT_EQ(ArenaGrade::GetStrGrade(arena.GetArenaGradeId()), c.caption);
    EXPECT_EQ(arena.GetRewardExpNum(), c.rewardExp);
    EXPECT_EQ(arena.GetRewardGoldNum(), c.rewardGold);
}

// A grade spans 400 points and stops at 8: 2000 / 400 gives grade 5, while 3600 / 400 would give 9
// and is held at 8. The rewards follow the grade as 200 + 100 per grade for experience and 140 +
// 20 per grade for gold, so grade 5 pays 700 and 240. The scores 399 and 400 stand on either side
// of a step.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArenaGradeByScore,
    ::testing::Values(GradeCase{0, 0, "1阶竞技场", 200, 140}, GradeCase{399, 0, "1阶竞技场", 200, 140},
                      GradeCase{400, 1, "2阶竞技场", 300, 160}, GradeCase{2000, 5, "6阶竞技场", 700, 240},
                      GradeCase{3599, 8, "9阶竞技场", 1000, 300}, GradeCase{3600, 8, "9阶竞技场", 1000, 300},
                      GradeCase{9000, 8, "9阶竞技场", 1000, 300}));

class ArenaGradePicture : public FeatureTables {};

TEST_F(ArenaGradePicture, ComesFromTheGradeRowOrIsLoggedMissing) {
    EXPECT_EQ(ArenaGrade::GetImgName(0), "arena_grade_0");
    EXPECT_EQ(ArenaGrade::GetImgName(8), "arena_grade_8");
    CapturedLog log;
    // Grade 8 is the last with a row, so 9 gives an empty optional plus a log line instead of a
    // made-up picture name.
    EXPECT_EQ(ArenaGrade::GetImgName(9), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "竞技场段位表没有该数据，id = 9"));
}

struct ScoreCase {
    int32_t score;
    int32_t scoreMax;
    int32_t diff;
    int32_t newScore;
    int32_t newScoreMax;
};

class ArenaScoreChange : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ArenaScoreChange, RaisesTheBestAndNeverGoesBelowZero) {
    const ScoreCase& c = GetParam();
    ArenaInfo arena;
    arena.score = c.score;
    arena.score_max = c.scoreMax;
    arena.ChangeScore(c.diff);
    EXPECT_EQ(arena.score, c.newScore);
    EXPECT_EQ(arena.score_max, c.newScoreMax);
}

// The score is held at zero and the best score only follows it upwards: 30 - 50 gives 0 and leaves
// the best at 100, while 90 + 20 gives 110 and lifts the best to 110. Reaching exactly 100 leaves
// the best unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, ArenaScoreChange,
                         ::testing::Values(ScoreCase{30, 100, -50, 0, 100}, ScoreCase{90, 100, 20, 110, 110},
                                           ScoreCase{90, 100, 10, 100, 100},
                                           ScoreCase{500, 600, -100, 400, 600}, ScoreCase{0, 0, -5, 0, 0}));

TEST(ArenaMatch, DrawsTheFirstThresholdFromFiveToNineteenSeconds) {
    std::vector<std::pair<int32_t, int32_t>> asked;
    Common::SetRandomGenerator([&asked](int32_t min, int32_t max) {
        asked.emplace_back(min, max);
        return max - 1;
    });
    ArenaInfo arena;
    // A leftover time from an earlier wait, to show that StartMatch sets the clock back to zero.
    arena.curMatchTime = 33;
    arena.StartMatch();
    // The lambda refers to the local list, so the shared generator must be replaced before that
    // list goes out of scope.
    Common::SeedRandom(1);
    EXPECT_EQ(asked, (std::vector<std::pair<int32_t, int32_t>>{{5, 20}}));
    EXPECT_EQ(arena.curMatchTime, 0);
    EXPECT_EQ(arena.actorMatchTime, 19);
}

TEST(ArenaMatch, StartMatchStaysWithinItsRange) {
    Common::SeedRandom(99);
    ArenaInfo arena;
    std::set<int32_t> drawn;
    // With 15 possible values, 2000 draws make it practically certain that each one turns up, so
    // both ends and the count of distinct values can be checked exactly.
    for (int i = 0; i < 2000; ++i) {
        arena.StartMatch();
        drawn.insert(static_cast<int32_t>(arena.actorMatchTime));
    }
    EXPECT_EQ(*drawn.begin(), 5);
    EXPECT_EQ(*drawn.rbegin(), 19);
    EXPECT_EQ(drawn.size(), 15u);
}

struct MatchStep {
    float delta;
    int32_t code;
};

TEST(ArenaMatch, ReportsTheFirstThresholdThenTheFinalOne) {
    ArenaInfo arena;
    arena.curMatchTime = 0;
    arena.actorMatchTime = 7;
    // The running times are 0, 6.5, 7, 17, 59.5, 60 and 61. Code 2 starts when the time equals the
    // threshold of 7, and code 1 replaces it at exactly 60. Both codes are repeated on later
    // updates, so a caller must expect them more than once. The steps are multiples of a half,
    // which floats add without rounding.
    const std::vector<MatchStep> steps = {{0, 0},     {6.5f, 0}, {0.5f, 2}, {10, 2},
                                          {42.5f, 2}, {0.5f, 1}, {1, 1}};
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(arena.UpdateAndCheckMatch(steps[i].delta), steps[i].code) << "step " << i;
    EXPECT_FLOAT_EQ(arena.curMatchTime, 61);
}

TEST(ArenaMatch, SixtySecondsWinOverAFirstThresholdNotYetReached) {
    ArenaInfo arena;
    // The threshold lies beyond the 60-second limit, so the wait goes straight from waiting to
    // timed out without the code for the first threshold.
    arena.actorMatchTime = 100;
    EXPECT_EQ(arena.UpdateAndCheckMatch(59.5f), ArenaInfo::kMatchWaiting);
    EXPECT_EQ(arena.UpdateAndCheckMatch(0.5f), ArenaInfo::kMatchTimeOut);
}

class ArenaOpponent : public FeatureTables {};

TEST_F(ArenaOpponent, IsBuiltFromItsTableRow) {
    const ArenaNpcInfoJsonItem& row = tables.listArenaNpcInfoJson.at(1);
    // The expected monsters below are written out from this text, so a changed table row stops the
    // test here instead of failing in each later check.
    ASSERT_EQ(row.listFMData, "7_8_1|10_8_1|9_9_1");
    RoleInfo role;
    ArenaInfo arena;
    arena.InitByNpc(&row, &role);
    EXPECT_EQ(arena.id, -row.id);
    EXPECT_EQ(arena.id_info, -row.id);
    EXPECT_EQ(arena.score, row.score);
    EXPECT_EQ(arena.score_max, row.score);
    ASSERT_EQ(arena.listFMInfo.size(), 3u);
    const std::vector<std::tuple<int32_t, int32_t, int32_t>> expected = {{7, 8, 1}, {10, 8, 1}, {9, 9, 1}};
    for (size_t k = 0; k < expected.size(); ++k) {
        const FightMonsterInfo& entry = *arena.listFMInfo[k];
        const auto [species, level, star] = expected[k];
        EXPECT_EQ(entry.id_pos, static_cast<int32_t>(k));
        ASSERT_NE(entry.monsterInfo, nullptr);
        // Opponent monsters are numbered -1, -2, -3 by their place in the text, which keeps them
        // apart from positive collection ids.
        EXPECT_EQ(entry.monsterInfo->id, -(static_cast<int32_t>(k) + 1));
        EXPECT_EQ(entry.monsterInfo->id_monster, species);
        EXPECT_EQ(entry.monsterInfo->level, level);
        EXPECT_EQ(entry.monsterInfo->id_quality, star);
        EXPECT_EQ(entry.monsterInfo->roleInfo, &role);
        EXPECT_NE(entry.monsterInfo->infoJson, nullptr);
        EXPECT_EQ(entry.monsterInfo->curHp, entry.monsterInfo->maxHp);
    }
}

TEST_F(ArenaOpponent, ShortEntryIsLoggedAndSkippedButStillCountsItsPlace) {
    // The middle entry has two numbers instead of three. It is dropped, but the third entry keeps
    // its index 2, so it gets position 2 and id -3 although it is second in the list.
    const ArenaNpcInfoJsonItem row{.id = 77, .score = 120, .listFMData = "4_5_1|8_5|9_9_1"};
    CapturedLog log;
    RoleInfo role;
    ArenaInfo arena;
    arena.InitByNpc(&row, &role);
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"解析ArenaNpc表出错，s = 8_5"});
    ASSERT_EQ(arena.listFMInfo.size(), 2u);
    EXPECT_EQ(arena.listFMInfo[1]->id_pos, 2);
    EXPECT_EQ(arena.listFMInfo[1]->monsterInfo->id, -3);
    EXPECT_EQ(arena.listFMInfo[1]->monsterInfo->id_monster, 9);
}

TEST_F(ArenaOpponent, MissingRowChangesNothing) {
    ArenaInfo arena;
    arena.id = 5;
    arena.score = 40;
    arena.InitByNpc(nullptr, nullptr);
    EXPECT_EQ(arena.id, 5);
    EXPECT_EQ(arena.score, 40);
}

TEST(ArenaRecord, UnlockEndTimeIsStoredAsDecimalText) {
    ArenaInfo arena;
    // The value does not fit in 32 bits, so a narrower type anywhere on the way to the text would
    // change the digits.
    arena.SetUnlockBoxInfo(1767225600123);
    EXPECT_EQ(arena.unlockBoxInfo, "1767225600123");
    EXPECT_EQ(arena.GetArenaData().unlockBoxInfo, "1767225600123");
}

class ArenaLog : public FeatureTables {};

TEST_F(ArenaLog, NamesTheRecordAndEveryTeamMonster) {
    RoleInfo role;
    ArenaInfo arena;
    arena.InitByNpc(&tables.listArenaNpcInfoJson.at(0), &role);
    arena.money = 12;
    // Set by hand after the team was built, because the log prints this text as it stands and
    // takes the monster lines from listFMInfo.
    arena.listMonster = "3_0";
    const std::string text = arena.GetLogInfo();
    std::string expected = "竞技场信息:id:-1,id_info:-1,分数:50,最高分:50,竞技币:12,strlistMonster:3_0\n";
    for (const auto& entry : arena.listFMInfo)
        expected += "竞技场精灵:" + entry->GetLogInfo() + "\n";
    EXPECT_EQ(text, expected);
    // The expected text is built from the same list and would also match for an empty team, so the
    // size proves that two monster lines were compared.
    EXPECT_EQ(arena.listFMInfo.size(), 2u);
}

} // namespace
