/*
 * Checks the battle rules that pick monsters, targets and automatic choices. Each test builds a
 * record with the fixture, loads it into a roster through UpdateFight, and passes the roster's
 * lists to FightMath. Results are pointers to monsters or changes made on them, so the tests read
 * the outcome back from the roster.
 */
#include "BattleFixture.h"

#include "battle/FightMath.h"
#include "battle/FightRoster.h"
#include "config/SkillInfoJson.h"
#include "state/FightMonsterInfo.h"
#include "state/RoleInfo.h"

namespace {

// The owner id of the "me" monsters; given to UpdateFight, it tells the roster which side is the
// local one.
constexpr int32_t kLocal = 5;

class FightMathTest : public BattleFixture {
protected:
    FightMath& Math() { return FightMath::Instance(); }
    // FightMath is reached through a shared instance while the roster belongs to one test, so the
    // instance is disposed after each test.
    void TearDown() override { FightMath::Dispose(); }

    FightRoster roster;
};

TEST_F(FightMathTest, NextFighterIsTheFirstWaitingOneInListOrder) {
    // List order 13, 11 (fallen), 12 (on the field), 14: the slots say 11 first, the list says 13.
    roster.UpdateFight(Battle({Role("me", {{13, kLocal, 0, 4, 0, true},
                                           {11, kLocal, 0, 0, 0, true, 0},
                                           {12, kLocal, 0, 1, 1, true},
                                           {14, kLocal, 0, 2, 0, true}})},
                              {Role("wild", {{-1, 0, 1, 0, -1, false}})}),
                       kLocal);
    const FightMonsterInfo* next = Math().GetNextCanFightMonster(*roster.listTeam[0][0]);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->monsterInfo->id, 13);

    // Nobody is left to send in: 11 has 0 hp and 12 already holds stand 1, so the answer is null
    // rather than a monster that cannot enter.
    roster.UpdateFight(Battle({Role("me", {{11, kLocal, 0, 0, 0, true, 0}, {12, kLocal, 0, 1, 1, true}})},
                              {Role("wild", {{-1, 0, 1, 0, -1, false}})}),
                       kLocal);
    EXPECT_EQ(Math().GetNextCanFightMonster(*roster.listTeam[0][0]), nullptr);
}

TEST_F(FightMathTest, ProvisionalFieldPutsEachHeadOnTheStandOfItsSide) {
    // Every fight position is 0, so the record puts nobody on the field and the call has to pick
    // the heads. Slot 0 belongs to 12, which has 0 hp, so 11 in slot 1 is taken. Its side is
    // marked false and gets stand -1; the npc side is marked true and gets 1.
    roster.UpdateFight(Battle({Role("me", {{11, kLocal, 0, 1, 0, false}, {12, kLocal, 0, 0, 0, false, 0}})},
                              {Role("npc", {{-1, 0, 1, 0, 0, true}})}),
                       kLocal);
    const std::vector<FightMonsterInfo*> field =
        Math().GetListCurFMInfo(FightType::NpcBlock, roster.listTeam);
    ASSERT_EQ(field.size(), 2u);
    EXPECT_EQ(field[0]->monsterInfo->id, 11) << "the fallen slot 0 is passed over";
    EXPECT_EQ(field[0]->id_fightPos, -1);
    EXPECT_EQ(field[1]->id_fightPos, 1);
}

TEST_F(FightMathTest, HandPickedSelfSkillNamesNothingWhileTheAutomaticChoiceAims) {
    roster.UpdateFight(
        Battle({Role("me", {{11, kLocal, 0, 0, 1, true}})}, {Role("wild", {{-1, 0, 1, 0, -1, false}})}),
        kLocal);
    SkillInfoJsonItem self{};
    self.id = 10004;
    self.targetType = static_cast<int32_t>(MonsterTargetType::Me);
    SkillInfoJsonItem enemy = self;
    enemy.targetType = static_cast<int32_t>(MonsterTargetType::Enemy_One);
    EXPECT_EQ(Math().SkillArgument(self, roster.listCurFMInfo, Team::Team_1), "");
    // Here -1 is the id of the wild monster, not a mark for a missing target.
    EXPECT_EQ(Math().SkillArgument(enemy, roster.listCurFMInfo, Team::Team_1), "-1");

    // AutoChoose writes its choice into the monster it is given. 10001 is the one skill the
    // fixture's text gives, and the wild monster's id becomes the target.
    FightMonsterInfo& mine = *roster.listCurFMInfo[0];
    ASSERT_TRUE(Math().AutoChoose(mine, roster.listCurFMInfo));
    EXPECT_EQ(mine.curChooseId, 10001);
    EXPECT_EQ(mine.curChooseInfo, "-1");
}

TEST_F(FightMathTest, NoEnemyOnTheFieldGivesNoEnemyChoice) {
    // The wild monster has fight position 0, so it is in its team but not in listCurFMInfo, and
    // the search for an enemy finds none.
    roster.UpdateFight(
        Battle({Role("me", {{11, kLocal, 0, 0, 1, true}})}, {Role("wild", {{-1, 0, 1, 0, 0, false}})}),
        kLocal);
    EXPECT_EQ(Math().GetOneCurEnemy(roster.listCurFMInfo, Team::Team_1), nullptr);
    FightMonsterInfo& mine = *roster.listCurFMInfo[0];
    EXPECT_FALSE(Math().AutoChoose(mine, roster.listCurFMInfo));
    EXPECT_EQ(mine.curChooseId, -1);
}

TEST_F(FightMathTest, FindsByIdAndRestoresEveryone) {
    roster.UpdateFight(
        Battle({Role("me", {{11, kLocal, 0, 0, 1, true, 3}})}, {Role("wild", {{-1, 0, 1, 0, -1, false, 1}})}),
        kLocal);
    FightMonsterInfo* wild = Math().GetFMInfoById(roster.listTeam, -1);
    ASSERT_NE(wild, nullptr);
    EXPECT_EQ(Math().GetFMInfoById(roster.listTeam, 99), nullptr);
    // The call restores one team, so both are walked. The hp values start at 3 and 1, and the
    // second check reads through listCurFMInfo, which must show what was restored through
    // listTeam.
    for (const auto& team : roster.listTeam)
        Math().FightMonsterBeFull(team);
    EXPECT_EQ(wild->monsterInfo->curHp, wild->monsterInfo->maxHp);
    EXPECT_EQ(roster.listCurFMInfo[0]->monsterInfo->curHp, roster.listCurFMInfo[0]->monsterInfo->maxHp);
}

} // namespace
