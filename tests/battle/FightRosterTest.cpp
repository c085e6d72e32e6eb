/*
 * Checks how a battle record becomes the roster's teams and field list, and how the roster is
 * written back to a record. UpdateFight loads a record for a given local role, GetFightData takes
 * a snapshot that a second roster can load, and SetProvisional fills the teams from role objects
 * without any record. Sides are relative to the local player, while the order of the lists stays
 * that of the record.
 */
#include "BattleFixture.h"

#include "battle/FightRoster.h"
#include "state/FightMonsterInfo.h"
#include "state/RoleInfo.h"

namespace {

constexpr int32_t kLocal = 5;
constexpr int32_t kOther = 9;

class FightRosterTest : public BattleFixture {
protected:
    // Flattens the sides in the order of teams, roles and monsters, so an expected list reads like
    // the record.
    std::vector<Team> Teams() const {
        std::vector<Team> teams;
        for (const auto& team : roster.listTeam)
            for (const RoleInfo* role : team)
                for (const auto& entry : role->listFightingFMInfo)
                    teams.push_back(entry->team);
        return teams;
    }

    FightRoster roster;
};

TEST_F(FightRosterTest, LocalMonstersBecomeTeamOneWhereverTheRecordPutsThem) {
    struct Case {
        const char* name;
        FightData data;
        std::vector<Team> teams;
    };
    // In the last case 11 is the first local monster and has recorded team 0, so 0 becomes Team_1.
    // 12 has the same owner but recorded team 1, so it lands in Team_2 with 21.
    const Case cases[] = {
        {"local in the second team",
         Battle({Role("wild", {{-1, 0, 0, 0, 1, true}})},
                {Role("me", {{11, kLocal, 1, 0, -1, false}, {12, kLocal, 1, 1, 0, false}})}),
         {Team::Team_2, Team::Team_1, Team::Team_1}},
        {"local already first",
         Battle({Role("me", {{11, kLocal, 0, 0, 1, true}})}, {Role("wild", {{-1, 0, 1, 0, -1, false}})}),
         {Team::Team_1, Team::Team_2}},
        {"only the first local monster of a role counts",
         Battle({Role("me", {{11, kLocal, 0, 0, 1, true}, {12, kLocal, 1, 1, 0, true}})},
                {Role("other", {{21, kOther, 1, 0, -1, false}})}),
         {Team::Team_1, Team::Team_2, Team::Team_2}},
    };
    for (const Case& c : cases) {
        // One roster serves all cases, so each load must replace the one before: the second case
        // expects two sides, not five.
        roster.UpdateFight(c.data, kLocal);
        EXPECT_EQ(Teams(), c.teams) << c.name;
    }
}

TEST_F(FightRosterTest, RebuildKeepsStandsOrderAndNames) {
    roster.UpdateFight(Battle({Role("wild", {{-1, 0, 0, 0, 1, true}})},
                              {Role("me", {{11, kLocal, 1, 0, 0, false}, {12, kLocal, 1, 1, -1, false}})}),
                       kLocal);
    ASSERT_EQ(roster.listTeam.size(), 2u);
    // The local role becomes Team_1 but keeps index 1, so an index in listTeam does not tell the
    // side.
    EXPECT_EQ(roster.listTeam[1][0]->userName, "me");
    ASSERT_EQ(roster.listCurFMInfo.size(), 2u);
    EXPECT_EQ(roster.listCurFMInfo[0]->monsterInfo->id, -1);
    // 11 has fight position 0 and is left out of the field list, so 12 comes second, after the
    // wild monster.
    EXPECT_EQ(roster.listCurFMInfo[1]->monsterInfo->id, 12);
    EXPECT_EQ(roster.listCurFMInfo[1]->id_fightPos, -1) << "the swap leaves the stand";
    EXPECT_FALSE(roster.listCurFMInfo[1]->isPositive);
    EXPECT_EQ(roster.listCurFMInfo[1]->monsterInfo->roleInfo, roster.listTeam[1][0]);
}

TEST_F(FightRosterTest, SnapshotReadsBackToTheSamePicture) {
    const FightData data = Battle({Role("me", {{11, kLocal, 0, 0, 1, true}, {12, kLocal, 0, 1, 0, true, 0}})},
                                  {Role("wild", {{-1, 0, 1, 0, -1, false}})});
    roster.UpdateFight(data, kLocal);
    // Set before the snapshot, so the choice can reach the second roster only through the record.
    roster.listTeam[0][0]->listFightingFMInfo[0]->SetChoose(10001, "-1");
    const FightData snapshot = roster.GetFightData(7, FightType::WildMonster, FightState::ChooseFinish, 3);
    EXPECT_EQ(snapshot.curFightState, 2);
    EXPECT_EQ(snapshot.curRound, 3);
    ASSERT_EQ(snapshot.listTeamData.size(), 2u);
    const auto& mine = snapshot.listTeamData[0].listFRData[0];
    EXPECT_EQ(mine.userName, "me");
    ASSERT_EQ(mine.listFMData.size(), 2u);
    EXPECT_EQ(mine.listFMData[1].id_monsterSql, 12);

    FightRoster again;
    again.UpdateFight(snapshot, kLocal);
    EXPECT_EQ(again.listCurFMInfo.size(), 2u);
    EXPECT_EQ(again.listTeam[0][0]->listFightingFMInfo[0]->curChooseId, 10001);
    // The fallen 12 stays in the record with 0 hp and is not dropped from its role.
    EXPECT_EQ(again.listTeam[0][0]->listFightingFMInfo[1]->monsterInfo->curHp, 0);
}

TEST_F(FightRosterTest, ProvisionalPictureHoldsTheLocalRoleItself) {
    RoleInfo local;
    std::vector<std::unique_ptr<RoleInfo>> opponents;
    opponents.push_back(std::make_unique<RoleInfo>());
    opponents.back()->userName = "npc";
    // The opponents are handed over with their ownership, but the local role is held by address,
    // so the caller's object must stay alive while the roster is read.
    roster.SetProvisional(local, std::move(opponents));
    ASSERT_EQ(roster.listTeam.size(), 2u);
    EXPECT_EQ(roster.listTeam[0][0], &local);
    EXPECT_EQ(roster.listTeam[1][0]->userName, "npc");
    EXPECT_TRUE(roster.listCurFMInfo.empty());
}

} // namespace
