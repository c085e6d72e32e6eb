/*
 * Pins the exact text of battle records, comparing what each builder returns with a literal in one
 * table.
 */
#include "battle/BattleRecord.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(BattleRecord, EachKindIsWrittenActorCodeContent) {
    // Bars part actor, code and content. Skill and Item put the given id in the code place, while
    // Switch and Replace both write 1, so their rows differ only in the ids. The INT_MIN and
    // INT_MAX row shows that signs and full width survive.
    const std::pair<std::string, const char*> cases[] = {
        {BattleRecord::Skill(101, 10001, -1, BattleRecord::kHitCritical, 12, 3, 1), "101|10001|-1_1_12_3,1"},
        {BattleRecord::Skill(-2, 10002, 1, BattleRecord::kHitMissed, 0, 0, 0), "-2|10002|1_2_0_0,0"},
        {BattleRecord::Catch(101, -1, true), "101|0|-1_1"},
        {BattleRecord::Catch(101, -1, false), "101|0|-1_0"},
        {BattleRecord::Switch(101, 102), "101|1|102"},
        {BattleRecord::Replace(-1, -2), "-1|1|-2"},
        {BattleRecord::RunAway(101, true), "101|3|1"},
        {BattleRecord::RunAway(101, false), "101|3|0"},
        {BattleRecord::AbState(-1, 5, 2), "-1|11|5,2"},
        {BattleRecord::AbState(-1, 6, -1), "-1|11|6,-1"},
        {BattleRecord::Item(101, 20001, 102), "101|20001|102"},
        {BattleRecord::Skill(INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MIN),
         "-2147483648|2147483647|-2147483648_2147483647_-2147483648_2147483647,-2147483648"},
    };
    for (const auto& [written, expected] : cases)
        EXPECT_EQ(written, expected);
}

} // namespace
