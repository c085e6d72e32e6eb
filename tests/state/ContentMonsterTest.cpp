/*
 * Builds monsters from the game's tables and checks that they come out usable. The fixture seeds
 * the random generator and loads the tables before a test body runs. One test then creates each
 * species at levels 1 and 100, the other turns NPC rows into fighting teams, and both send the
 * monsters through one shared check. An error logged while building fails the test too.
 */
#include "base/Log.h"
#include "config/JsonModule.h"
#include "state/Common.h"
#include "state/FightMonsterInfo.h"
#include "state/RoleInfo.h"

#include <gtest/gtest.h>

namespace {

// The game's own tables, read from the packages the build made of data/json.
class Content : public ::testing::Test {
protected:
    // The fixed seed makes random attributes repeatable between runs; the destructor seeds again
    // so that later tests don't continue this sequence.
    Content() : tables(SB_DATA_DIR) { Common::SeedRandom(7); }
    ~Content() override { Common::SeedRandom(1); }

    // Loading is checked here because ASSERT macros return from the function and so can't be used
    // in a constructor; a failure skips the test body.
    void SetUp() override { ASSERT_TRUE(tables.Init()); }

    JsonModule tables;
};

void ExpectSane(const MonsterInfo& monster, const std::string& what) {
    EXPECT_NE(monster.infoJson, nullptr) << what;
    EXPECT_GT(monster.maxHp, 0) << what;
    EXPECT_EQ(monster.curHp, monster.maxHp) << what;
    for (float stat : {monster.att, monster.def, monster.satt, monster.sdef, monster.speed})
        EXPECT_GT(stat, 0) << what;
    EXPECT_EQ(monster.listDefNature.size(), 11u) << what;
    for (float multiplier : monster.listDefNature)
        EXPECT_GE(multiplier, 0) << what;
    // Empty slots count towards the four. ASSERT leaves only this helper, so the calling test
    // carries on.
    ASSERT_EQ(monster.listSkillInfo.size(), 4u) << what;
    for (const SkillInfo& slot : monster.listSkillInfo) {
        if (!slot.IsEmpty()) {
            EXPECT_NE(slot.infoJson, nullptr) << what;
            EXPECT_EQ(slot.infoJson->id, slot.id) << what << ": skill " << slot.id << " has a row of its own";
            EXPECT_GT(slot.curPP, 0) << what;
        }
    }
}

TEST_F(Content, EverySpeciesBuildsAtLevelsOneAndOneHundred) {
    ASSERT_FALSE(tables.listMonsterInfoJson.empty());
    CapturedLog log;
    for (const MonsterInfoJsonItem& species : tables.listMonsterInfoJson) {
        const std::string what = "species " + std::to_string(species.id);
        MonsterInfo first;
        first.Init(nullptr, 1, species.id, 1, 1, MonsterRandomAttrType::Npc, 0);
        ExpectSane(first, what + " at level 1");
        EXPECT_FALSE(first.listSkillInfo[0].IsEmpty()) << what << " knows a skill at level 1";

        MonsterInfo grown;
        grown.Init(nullptr, 1, species.id, 100, 1, MonsterRandomAttrType::Npc, 0);
        ExpectSane(grown, what + " at level 100");
        EXPECT_GT(grown.maxHp, first.maxHp) << what;
        // An empty slot at level 100 is accepted only for a species with fewer than four level
        // skills.
        EXPECT_TRUE(grown.IsFullSkill() || grown.listLevelSkill.size() < 4) << what;

        MonsterInfo copy;
        // Reading the string back and writing it again must lose nothing.
        copy.InitByFight(nullptr, grown.GetStringFightData());
        EXPECT_EQ(copy.GetStringFightData(), grown.GetStringFightData()) << what;
    }
    // gtest evaluates the streamed message only on failure, so front() isn't called on an empty
    // list.
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error).front();
}

TEST_F(Content, EveryNpcTeamIsGenerated) {
    CapturedLog log;
    for (const NpcInfoJsonItem& npc : tables.listNpcInfoJson) {
        RoleInfo side;
        side.SetNpcInfo(npc, false);
        EXPECT_EQ(side.listFightingFMInfo.size(),
                  Common::StringToListString(npc.listMonsterInfo, '|').size());
        for (const auto& entry : side.listFightingFMInfo)
            ExpectSane(*entry->monsterInfo, "npc " + std::to_string(npc.id));
    }
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error).front();
}

} // namespace
