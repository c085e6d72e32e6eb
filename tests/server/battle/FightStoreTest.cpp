/*
 * Feeds finished battle results to a FightStore built over a real database in a fresh temporary
 * folder, then checks what the role's records hold and which parts the returned changes flag. A
 * test fills in a BattleRoleResult, passes it through Keep and reads the role back through the
 * same RoleStore the FightStore was given. The Bool parameter runs each test with the role held in
 * that RoleStore and again without. TearDown compares the store's answers with a second RoleStore
 * opened on the same database, so a held copy that drifted from the save fails the test that
 * caused it.
 */
#include "server/game/FightStore.h"
#include "config/JsonModule.h"
#include "server/game/MissionService.h"
#include "server/game/RoleStatePusher.h"
#include "server/game/StarterKit.h"
#include "server/storage/AccountStore.h"
#include "server/storage/Database.h"
#include "server/storage/RoleStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

namespace {

// A finished battle's result kept in a real save: what each kind of end leaves behind, for a role
// whose records the store holds in memory (logged in) and for one it does not.
class FightStoreTest : public ::testing::TestWithParam<bool> {
protected:
    // The services are built bottom up, since each constructor takes references to the ones made
    // before it. The role can only be created once the account exists, because the account's id
    // becomes the role's id.
    void SetUp() override {
        ASSERT_TRUE(m_Tables.Init());
        std::random_device random;
        // The random suffix gives each test its own folder, so neither a parallel run nor
        // leftovers of an earlier one can supply a save with old records.
        m_Folder = std::filesystem::temp_directory_path() / ("sb_fight_store_" + std::to_string(random()));
        std::filesystem::create_directories(m_Folder);
        m_Db = std::make_unique<server::Database>((m_Folder / "save.db").string());
        m_Roles = std::make_unique<server::RoleStore>(*m_Db);
        m_Pusher = std::make_unique<server::RoleStatePusher>(*m_Db, *m_Roles, m_Tables);
        m_Missions = std::make_unique<server::MissionService>(*m_Db, *m_Roles, *m_Pusher, m_Tables);
        m_Store = std::make_unique<server::FightStore>(*m_Db, *m_Roles, *m_Missions, m_Tables);
        server::AccountStore accounts(*m_Db);
        m_RoleId = accounts.Create("keeper", "hash", 0).value();
        server::StarterKit kit(m_Tables);
        ASSERT_EQ(m_Roles->Create(kit.MakeRole(m_RoleId, "Keeper", 21)), server::CreateRoleResult::Created);
        // Holding comes after Create, when there are records to take into memory.
        if (GetParam())
            m_Roles->Hold(m_RoleId);
    }
    void TearDown() override {
        // What the store answers equals what the file holds.
        server::RoleStore file(*m_Db);
        EXPECT_EQ(m_Roles->LoadInfo(m_RoleId), file.LoadInfo(m_RoleId));
        EXPECT_EQ(m_Roles->LoadMonsters(m_RoleId), file.LoadMonsters(m_RoleId));
        EXPECT_EQ(m_Roles->LoadItemStacks(m_RoleId), file.LoadItemStacks(m_RoleId));
        EXPECT_EQ(m_Roles->LoadArena(m_RoleId), file.LoadArena(m_RoleId));
        EXPECT_EQ(m_Roles->LoadMissions(m_RoleId), file.LoadMissions(m_RoleId));
        // The reset order is the reverse of SetUp, so no service outlives something it refers to.
        // The database goes last and before the folder, since some platforms refuse to delete a
        // file that is still open.
        m_Store.reset();
        m_Missions.reset();
        m_Pusher.reset();
        m_Roles.reset();
        m_Db.reset();
        std::filesystem::remove_all(m_Folder);
    }

    // Fills in the role's id so that the tests describe only the outcome. The result is taken by
    // value, which lets a test pass the same one again after changing it.
    server::FightChanges Keep(FightType fightType, BattleRoleResult result) {
        result.id_info = m_RoleId;
        return m_Store->Keep(0, fightType, result, BattleResult{}, 0);
    }
    // Sums over the stacks because one item may lie in several of them; an item the role does not
    // have counts as 0.
    int32_t Items(int32_t itemId) {
        int32_t count = 0;
        for (const server::ItemStack& stack : m_Roles->LoadItemStacks(m_RoleId))
            count += stack.id == itemId ? stack.num : 0;
        return count;
    }

    JsonModule m_Tables{SB_DATA_DIR};
    std::filesystem::path m_Folder;
    std::unique_ptr<server::Database> m_Db;
    std::unique_ptr<server::RoleStore> m_Roles;
    std::unique_ptr<server::RoleStatePusher> m_Pusher;
    std::unique_ptr<server::MissionService> m_Missions;
    std::unique_ptr<server::FightStore> m_Store;
    int32_t m_RoleId = 0;
};

TEST_P(FightStoreTest, RewardsGoWhereTheirIdsSay) {
    BattleRoleResult won;
    won.finishType = FinishType::win_three;
    // A reward is "id_num". Ids 1, 2 and 5 go to gold, diamond and experience, 20011 goes to the
    // bag, and the last text has no numbers and must be passed over without losing the four before
    // it.
    won.listReward = {"1_20", "2_3", "20011_2", "5_7", "not_a_reward"};
    const InfoData before = *m_Roles->LoadInfo(m_RoleId);
    const int32_t dew = Items(20011);

    const server::FightChanges changes = Keep(FightType::WildMonster, won);

    const InfoData after = *m_Roles->LoadInfo(m_RoleId);
    EXPECT_EQ(after.gold, before.gold + 20);
    EXPECT_EQ(after.diamond, before.diamond + 3);
    EXPECT_EQ(Items(20011), dew + 2);
    // 7 experience at level 1 (which needs 8) raise nothing yet.
    EXPECT_EQ(after.level, 1);
    EXPECT_EQ(after.exp, 7);
    EXPECT_TRUE(changes.info && changes.items);
    EXPECT_FALSE(changes.arena);
}

TEST_P(FightStoreTest, AnArenaWinRaisesTheScoreAndGivesALockedBoxOfTheGrade) {
    BattleRoleResult won;
    won.finishType = FinishType::win_three;
    // Reward id 3 is arena score, so "3_10" takes a new role from 0 to 10.
    won.listReward = {"3_10"};
    const server::FightChanges changes = Keep(FightType::Arena, won);

    const ArenaData arena = *m_Roles->LoadArena(m_RoleId);
    EXPECT_EQ(arena.score, 10);
    EXPECT_EQ(arena.score_max, 10);
    EXPECT_EQ(Items(20061), 1);
    // The bag text is "id_num_content". The count alone would not show the content, so this pins
    // the "0,0" a locked box is stored with.
    EXPECT_NE(m_Roles->LoadItems(m_RoleId).find("20061_1_0,0"), std::string::npos);
    EXPECT_TRUE(changes.arena && changes.items && changes.missions);

    BattleRoleResult lost;
    lost.finishType = FinishType::Lose;
    Keep(FightType::Arena, lost);
    EXPECT_EQ(Items(20061), 1) << "a lost battle gives no box";
}

// The end's mission events: the battle, the best score and the role's level as reached. Once the
// score's side mission is done, a higher score leaves it as it was while the battle still counts.
TEST_P(FightStoreTest, AnArenaWinCountsTheBattleTheBestScoreAndTheLevel) {
    // A mission the role lacks comes back as a default entry, so the comparison decides the
    // outcome and the end iterator is never read.
    auto mission = [&](int32_t id) {
        const std::vector<MissionItemData> missions = m_Roles->LoadMissions(m_RoleId);
        const auto found = std::ranges::find(missions, id, &MissionItemData::id);
        return found == missions.end() ? MissionItemData{} : *found;
    };
    BattleRoleResult won;
    won.finishType = FinishType::win_three;
    // 2400 lies above the score mission's target of 2000, which is what makes the cap visible. Of
    // the 30 experience, level 1 takes 8 and the remaining 22 are not enough for level 3.
    won.listReward = {"3_2400", "5_30"}; // 30 experience: level 2
    ASSERT_TRUE(Keep(FightType::Arena, won).missions);
    EXPECT_EQ(mission(20009).num, 1);    // arena battles, of 20
    EXPECT_EQ(mission(3).num, 1);        // the daily task's, of 3
    EXPECT_EQ(mission(20010).num, 2000); // the best score, capped at its target
    EXPECT_EQ(mission(20010).state, 2);
    EXPECT_EQ(mission(20007).num, 2); // the role's level, of 10

    // This reward carries no experience, so the level mission has to stay at 2 while the battle
    // count moves from 1 to 2.
    won.listReward = {"3_100"};
    ASSERT_TRUE(Keep(FightType::Arena, won).missions);
    EXPECT_EQ(mission(20009).num, 2);
    EXPECT_EQ(mission(20010).num, 2000);
    EXPECT_EQ(mission(20010).state, 2);
    EXPECT_EQ(mission(20007).num, 2);
}

TEST_P(FightStoreTest, SpentItemsLeaveTheBagAndMonstersKeepTheirState) {
    const MonsterData starter = m_Roles->LoadMonsters(m_RoleId).at(0);
    BattleRoleResult lost;
    lost.finishType = FinishType::finish; // escaped with the starter fallen
    // Pairs of item id and count. Ten is the whole starting stock of 20041, so that stack runs
    // empty, while 20011 only shrinks by one.
    lost.usedItems = {{20041, 10}, {20011, 1}};
    BattleMonsterResult fallen;
    fallen.id_monsterSql = starter.id;
    fallen.level = starter.level;
    fallen.exp = starter.exp;
    fallen.curHp = 0;
    MonsterAbStateData burn;
    burn.id = 3;
    burn.num = 1;
    fallen.listAbState = {burn};
    lost.monsters = {fallen};
    const int32_t dew = Items(20011);

    const server::FightChanges changes = Keep(FightType::WildMonster, lost);

    EXPECT_EQ(Items(20041), 0) << "every seal card was thrown";
    // Items would also return 0 for a stack left behind with a count of 0, so the stack's absence
    // is checked separately.
    EXPECT_TRUE(std::ranges::none_of(m_Roles->LoadItemStacks(m_RoleId), [](const server::ItemStack& stack) {
        return stack.id == 20041;
    })) << "an empty stack is gone";
    EXPECT_EQ(Items(20011), dew - 1);
    const MonsterData kept = m_Roles->LoadMonsters(m_RoleId).at(0);
    EXPECT_EQ(kept.curHp, 0);
    ASSERT_EQ(kept.listAbState.size(), 1u);
    EXPECT_EQ(kept.listAbState[0].id, 3);
    EXPECT_TRUE(changes.monsters && changes.items);
    // No reward was won and an escape does not move the role, so its info must not be reported as
    // changed.
    EXPECT_FALSE(changes.info);
}

TEST_P(FightStoreTest, ALostTeamWakesHealedAtTheBoundStone) {
    // The position is set away from the stone first; otherwise an unchanged position could pass
    // for a return.
    m_Roles->SetPosition(m_RoleId, "1_100,10,100");
    m_Roles->SetTransmit(m_RoleId, 2);
    const MonsterData starter = m_Roles->LoadMonsters(m_RoleId).at(0);
    BattleRoleResult lost;
    lost.finishType = FinishType::Lose;
    BattleMonsterResult fallen;
    fallen.id_monsterSql = starter.id;
    fallen.level = starter.level;
    fallen.exp = starter.exp;
    // One state is present on purpose, so the empty list afterwards shows that waking up clears
    // it.
    fallen.listAbState = {MonsterAbStateData{}};
    lost.monsters = {fallen};

    const server::FightChanges changes = Keep(FightType::NpcBlock, lost);

    const MonsterData kept = m_Roles->LoadMonsters(m_RoleId).at(0);
    EXPECT_EQ(kept.curHp, -1) << "full again";
    EXPECT_TRUE(kept.listAbState.empty());
    EXPECT_EQ(m_Roles->LoadInfo(m_RoleId)->pos.value_or(""), server::WorldPlaces(m_Tables).ReturnPosition(2));
    EXPECT_TRUE(changes.info && changes.monsters);

    // The first loss moved the role, so it is put back before the same result is kept as an arena
    // loss. This time nothing is healed either: hit points stay at 0 where the block battle left
    // -1.
    m_Roles->SetPosition(m_RoleId, "1_100,10,100");
    Keep(FightType::Arena, lost);
    EXPECT_EQ(m_Roles->LoadInfo(m_RoleId)->pos.value_or(""), "1_100,10,100")
        << "an arena loss leaves the map alone";
    EXPECT_EQ(m_Roles->LoadMonsters(m_RoleId).at(0).curHp, 0);
}

// Bool() yields false and true, and the name generator turns them into readable suffixes for the
// test names.
INSTANTIATE_TEST_SUITE_P(HeldOrNot, FightStoreTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Held" : "NotHeld";
                         });

} // namespace
