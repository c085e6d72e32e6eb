/*
 * Pins the text form of one ranking row, five fields joined by underscores, which Init reads and
 * GetStringData writes. Rows are built from text and from values, then written back, so both
 * directions are held to one format. Bad input takes two paths: too few fields is logged and
 * ignored, while a non-numeric field throws.
 */
#include "base/Log.h"
#include "features/ArenaRankInfo.h"
#include "state/FlatStringError.h"

#include <gtest/gtest.h>

namespace {

TEST(ArenaRank, RowTextGivesEveryFieldInOrder) {
    ArenaRankInfo row;
    row.Init("42_17_27_Wanderer_1234");
    EXPECT_EQ(row.id_info, 42);
    EXPECT_EQ(row.level, 17);
    EXPECT_EQ(row.id_icon, 27);
    EXPECT_EQ(row.name, "Wanderer");
    EXPECT_EQ(row.score, 1234);
    // The text has no field for id_arena, so it stays at -1 after a read.
    EXPECT_EQ(row.id_arena, -1);
    EXPECT_EQ(row.GetStringData(), "42_17_27_Wanderer_1234");
}

TEST(ArenaRank, WrittenRowReadsBack) {
    ArenaRankInfo written;
    written.Init(7, 3, 30, "旅人", 0);
    ArenaRankInfo read;
    read.Init(written.GetStringData());
    EXPECT_EQ(read.GetStringData(), "7_3_30_旅人_0");
    EXPECT_EQ(read.name, "旅人");
}

TEST(ArenaRank, NameWithUnderscoresIsEverythingBetweenTheIconAndTheScore) {
    // Only the first three underscores and the last one separate fields. With "_1_2_" the text is
    // 9_12_21__1_2__345, which a plain split would cut into the wrong name and score.
    for (const char* name : {"_", "a_b", "__", "_1_2_", "名_字_|"}) {
        ArenaRankInfo written;
        written.Init(9, 12, 21, name, 345);
        ArenaRankInfo read;
        read.Init(written.GetStringData());
        EXPECT_EQ(read.id_info, 9) << name;
        EXPECT_EQ(read.level, 12) << name;
        EXPECT_EQ(read.id_icon, 21) << name;
        EXPECT_EQ(read.name, name);
        EXPECT_EQ(read.score, 345) << name;
    }
}

TEST(ArenaRank, ShortRowIsLoggedAndLeavesTheRowAsItWas) {
    for (const char* data : {"", "42_17_27_Wanderer", "1_2"}) {
        CapturedLog log;
        ArenaRankInfo row;
        row.Init(data);
        EXPECT_EQ(log.Texts(LogLevel::Error),
                  std::vector<std::string>{std::string("ArenaRankInfo 传入的数据长度不对 data = ") + data});
        EXPECT_EQ(row.id_info, -1);
        EXPECT_EQ(row.name, "");
        // The double underscore is the empty name standing between icon 0 and score 0.
        EXPECT_EQ(row.GetStringData(), "-1_0_0__0");
    }
}

TEST(ArenaRank, RowWithANonNumericFieldIsRefusedWhole) {
    ArenaRankInfo row;
    row.Init(5, 6, 7, "kept", 8);
    // The leading 42 is valid, so the id would change from 5 if fields were stored before the
    // whole text had been read.
    EXPECT_THROW(row.Init("42_x_27_Wanderer_1234"), FlatStringError);
    EXPECT_EQ(row.GetStringData(), "5_6_7_kept_8");
}

} // namespace
