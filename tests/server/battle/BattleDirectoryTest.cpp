/*
 * Starts wild battles for different roles through a BattleDirectory and checks that the lookups by
 * battle id and by role id give the same engine until that battle is collected after its end or
 * pushed out by a newer one of the same role.
 */
#include "BattleDriver.h"
#include "BattleTables.h"

#include "server/battle/BattleDirectory.h"

namespace {

class BattleDirectoryTest : public BattleTables {
protected:
    BattleSetup Wild(int32_t id_info) {
        BattleSetup setup = Setup(FightType::WildMonster, {Monster(101, kPlain, {kTackle})},
                                  {Monster(-1, kWater, {kTackle})}, {{kMasterCard, 1}});
        // Ids 1 and 2 are expected below though the setup carries 0, so the numbering comes from
        // the directory.
        setup.id_fight = 0;
        setup.sides[0][0].id_info = id_info;
        return setup;
    }
};

TEST_F(BattleDirectoryTest, BattlesAreFoundByIdAndRoleUntilCollected) {
    BattleDirectory directory(tables);
    const BattleReply first = directory.Start(Wild(7));
    const BattleReply second = directory.Start(Wild(8));
    EXPECT_EQ(first.at(0).id_info, 7);
    EXPECT_EQ(At<BeginFightMonster_S2C>(first, 0).fightData->id_fight, 1);
    EXPECT_EQ(At<BeginFightMonster_S2C>(second, 0).fightData->id_fight, 2);
    ASSERT_EQ(directory.OfRole(7), directory.Find(1));
    ASSERT_EQ(directory.OfRole(8), directory.Find(2));
    EXPECT_EQ(directory.OfRole(0), nullptr) << "the server's roles are not looked up";

    ChooseFinish_C2S throwCard;
    throwCard.id_fight = 1;
    throwCard.listMCData = {Choice(101, 0, "-1_" + std::to_string(kMasterCard))};
    // Four messages mean that the throw caught the target and ended battle 1, which makes it ready
    // for collecting.
    EXPECT_EQ(directory.OfRole(7)->ChooseFinish(7, throwCard).size(), 4u);
    std::vector<int32_t> kept;
    directory.CollectFinished([&](const BattleEngine& engine) {
        kept.push_back(engine.Id());
        EXPECT_TRUE(engine.Result().caughtMonster.has_value());
    });
    EXPECT_EQ(kept, (std::vector{1}));
    EXPECT_EQ(directory.OfRole(7), nullptr);
    EXPECT_EQ(directory.Find(1), nullptr);
    EXPECT_EQ(directory.Count(), 1u);
}

TEST_F(BattleDirectoryTest, ANewBattleDropsTheOneTheRoleLeftUnfinished) {
    BattleDirectory directory(tables);
    directory.Start(Wild(7));
    // Battle 1 goes without being finished or collected, and the new one gets id 2, so the freed
    // number is not used again.
    directory.Start(Wild(7));
    EXPECT_EQ(directory.Find(1), nullptr);
    ASSERT_NE(directory.Find(2), nullptr);
    EXPECT_EQ(directory.OfRole(7), directory.Find(2));
    EXPECT_EQ(directory.Count(), 1u);
}

} // namespace
