/*
 * Plays arena requests against a running server and checks the team, the box timer and rewards,
 * the ranking and the search for an opponent. Ask sends a request and, when it succeeds, stores
 * the records that follow in m_State, which the tests then read. Time comes from m_Now through the
 * GameMath clock, so timers move only when a test moves them. The last test stops the server and
 * calls ArenaService directly on the same database.
 */
#include "CollectionFixture.h"
#include "server/game/ArenaService.h"
#include "server/game/FightService.h"
#include "server/game/MissionService.h"
#include "server/game/RoleStatePusher.h"
#include "server/net/SessionRegistry.h"
#include "server/storage/Statement.h"
#include "state/GameMath.h"

#include <algorithm>
#include <atomic>

namespace {

class ArenaTest : public CollectionFixture {
protected:
    void SetUp() override {
        // Set before the base set-up, which starts the server, so the server sees the test's time
        // from its first moment. The value starts at a whole number of days.
        GameMath::SetClock([this] { return m_Now.load(); });
        CollectionFixture::SetUp();
    }
    void TearDown() override {
        // The reverse of SetUp: the clock, which reads a member of this object, stays in place
        // until the base has finished tearing down.
        CollectionFixture::TearDown();
        GameMath::SetClock(nullptr);
    }

    // The answer code; on success the arena record that follows (after the bag, for boxes).
    template <class Reply, class Request> int32_t Ask(Request request, bool bagFirst = false) {
        request.id_info = m_Id;
        m_Client->Send(request);
        auto reply = Next<Reply>();
        // A refusal is returned at once because no records follow it, and waiting for them would
        // fail the test. No reply at all gives -1.
        if (!reply || reply->code != 1)
            return reply ? reply->code : -1;
        // The order matters: Next reports a failure when another record comes first, so the bag
        // must be taken before the arena data.
        if (bagFirst) {
            auto items = Next<GetAllItem_S2C>();
            if (items)
                m_State.items = *items;
        }
        auto arena = Next<GetArenaData_S2C>();
        if (arena)
            m_State.arena = *arena;
        return reply->code;
    }

    // Monster id -1 empties the position instead of filling it.
    int32_t Place(int32_t monster, int32_t position) {
        UpOrDownArenaFightMonster_C2S request;
        request.id_monsterSql = monster;
        request.id_pos = position;
        return Ask<UpOrDownArenaFightMonster_S2C>(request);
    }

    // The text lists id_position pairs separated by "|"; a team that was never set reads as empty.
    std::string Team() const { return m_State.arena.data->listMonster.value_or(""); }

    // Read on the server's thread.
    std::atomic<int64_t> m_Now = 20005LL * 86400;
};

TEST_F(ArenaTest, TheArenaTeamHoldsOwnedMonstersAtSixPositions) {
    std::vector<int32_t> extra = AddMonsters(21, 1);
    int32_t starter = StarterId();
    ASSERT_EQ(Place(starter, 2), 1);
    EXPECT_EQ(Team(), std::to_string(starter) + "_2");
    ASSERT_EQ(Place(extra[0], 0), 1);
    ASSERT_EQ(Place(starter, 5), 1); // moves
    // Entries are ordered by position, not by when they were placed. The starter's old entry at 2
    // is gone, so a monster is never listed twice.
    EXPECT_EQ(Team(), std::to_string(extra[0]) + "_0|" + std::to_string(starter) + "_5");
    struct Case {
        int32_t monster, position;
    };
    // Refused in turn: a position on either side of 0 to 5, emptying position 3 where nobody
    // stands, an id the player does not own, and a negative id other than -1.
    for (Case refused : {Case{starter, 6}, {starter, -1}, {-1, 3}, {99999, 1}, {-2, 1}})
        EXPECT_EQ(Place(refused.monster, refused.position), 0) << refused.monster << " " << refused.position;
    SortArenaFightMonsterTeam_C2S sort;
    // Sorting exchanges the two positions, so the starter goes from 5 to 0 and the other monster
    // from 0 to 5.
    sort.id_pos1 = 5;
    sort.id_pos2 = 0;
    ASSERT_EQ(Ask<SortArenaFightMonsterTeam_S2C>(sort), 1);
    EXPECT_EQ(Team(), std::to_string(starter) + "_0|" + std::to_string(extra[0]) + "_5");
    sort.id_pos1 = 1;
    sort.id_pos2 = 2; // both empty
    EXPECT_EQ(Ask<SortArenaFightMonsterTeam_S2C>(sort), 0);
    ASSERT_EQ(Place(-1, 5), 1);
    EXPECT_EQ(Team(), std::to_string(starter) + "_0");
}

TEST_F(ArenaTest, BoxesUnlockOneAtATimeOnTheirTimerAndOpenForTheirRewards) {
    EditSave([&](server::Database&, server::RoleStore& roles) {
        // The first item is not a box, so box index 0 is 20062 and index 1 is 20061. In the text
        // of a box the first number is its state, 0 while untouched and 1 once unlocking, and the
        // second is its grade.
        roles.ReplaceItems(m_Id, {{20041, 1, ""}, {20062, 1, "0,2"}, {20061, 1, "0,0"}});
    });
    UnlockArenaBox_C2S unlock;
    // With two boxes the valid indexes are 0 and 1, so 2 is the first one past the end.
    for (int32_t refused : {2, -1, 2147483647}) {
        unlock.index = refused;
        EXPECT_EQ(Ask<UnlockArenaBox_S2C>(unlock, true), 0) << refused;
    }
    unlock.index = 0; // the first box item: 20062, 90 minutes
    ASSERT_EQ(Ask<UnlockArenaBox_S2C>(unlock, true), 1);
    // The record keeps the moment the timer ends, not the time left: now plus 5400 seconds.
    EXPECT_EQ(m_State.arena.data->unlockBoxInfo, std::to_string(m_Now + 90 * 60));
    EXPECT_EQ(m_State.items.itemString, "20041_1|20062_1_1,2|20061_1_0,0");
    unlock.index = 1;
    EXPECT_EQ(Ask<UnlockArenaBox_S2C>(unlock, true), 0); // one unlocking at a time
    OpenArenaBox_C2S open;
    open.index = 0;
    EXPECT_EQ(Ask<OpenArenaBox_S2C>(open), 0); // still locked
    // One second short of the end is refused; the next second, exactly 5400 after the start, is
    // accepted.
    m_Now += 90 * 60 - 1;
    EXPECT_EQ(Ask<FinishArenaBox_S2C>(FinishArenaBox_C2S{}, true), 0); // early
    m_Now += 1;
    ASSERT_EQ(Ask<FinishArenaBox_S2C>(FinishArenaBox_C2S{}, true), 1);
    EXPECT_EQ(m_State.arena.data->unlockBoxInfo.value_or(""), "");

    // Ask fills the id into its own copy of the request, so it is set here. The request is sent by
    // hand because role information, the bag and a reward notice follow it, not the arena record
    // Ask waits for.
    open.id_info = m_Id;
    m_Client->Send(open);
    auto opened = Next<OpenArenaBox_S2C>();
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->code, 1);
    // Quality 2 at grade 2: x = 2, g = 3.
    EXPECT_EQ(opened->listReward, (std::vector<std::string>{"1_480", "5_1400", "20111_14", "20003_1"}));
    auto info = Next<GetInfo_S2C>();
    ASSERT_TRUE(info);
    // Rewards of kinds 1 and 5 go to the role, not the bag: 480 gold on top of the starting 1000,
    // and 1400 experience.
    EXPECT_EQ(info->info->gold, 1480);
    EXPECT_EQ(info->info->exp, 1400);
    auto items = Next<GetAllItem_S2C>();
    ASSERT_TRUE(items);
    // The opened box has left the bag, and the two item rewards stand at its end.
    EXPECT_EQ(items->itemString, "20041_1|20061_1_0,0|20111_14|20003_1");
    auto notice = Next<RewardItem_S2C>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->listReward, opened->listReward);
    // Index 0 now falls on 20061, whose state is still 0, so there is nothing to open.
    EXPECT_EQ(Ask<OpenArenaBox_S2C>(open), 0); // gone
}

TEST_F(ArenaTest, TheRankingOrdersByScoreAndNamesTheRolesPlace) {
    auto rival = EnterWithRole("rival", "Rival", 21);
    rival.reset();
    EditSave([&](server::Database& db, server::RoleStore&) {
        // The scores are written straight into the save: 900 for every role but the player's, then
        // 120 for the player's own.
        db.Prepare("UPDATE arenas SET score = 900 WHERE role_id != ?").Bind(1, m_Id).Run();
        db.Prepare("UPDATE arenas SET score = 120 WHERE role_id = ?").Bind(1, m_Id).Run();
    });
    GetRankInfo_C2S ask;
    ask.id_info = m_Id;
    m_Client->Send(ask);
    auto rank = Next<GetRankInfo_S2C>();
    ASSERT_TRUE(rank);
    ASSERT_EQ(rank->code, 1);
    ASSERT_EQ(rank->listRank.size(), 2u);
    // The rival's id is not known here, so the text is compared from the first underscore on:
    // level, icon, name and score.
    EXPECT_EQ(rank->listRank[0].substr(rank->listRank[0].find('_')), "_1_21_Rival_900");
    EXPECT_EQ(rank->listRank[1], std::to_string(m_Id) + "_1_27_Keeper_120");
    // Places count from zero, so the second of two roles is 1.
    EXPECT_EQ(rank->num_mine, 1);
}

TEST_F(ArenaTest, AMatchFindsTheNearestArenaTeamElseATableOpponent) {
    ArenaMatch_C2S match;
    match.isSure = true;
    match.id_info = m_Id;
    m_Client->Send(match);
    auto refused = Next<ArenaMatch_S2C>();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, 0); // no arena team
    m_Client.reset();
    StopServer();

    // The services below work on the save themselves, which is why the client and server were put
    // away first. Each object uses ones declared above it, so the order of declaration also gives
    // the right order of destruction.
    server::Database db(m_DbPath.string());
    server::RoleStore roles(db);
    server::RoleStatePusher pusher(db, roles, *m_Tables);
    server::MissionService missions(db, roles, pusher, *m_Tables);
    server::SessionRegistry sessions;
    server::FightService battles({*m_Tables, db, roles, missions, sessions, pusher});
    server::ArenaService arena(db, roles, pusher, missions, battles, *m_Tables);
    // Nobody else has a team: the table opponent nearest to 380 is row 3 at 400.
    std::optional<server::ArenaOpponent> table = arena.FindOpponent(m_Id, 380);
    ASSERT_TRUE(table);
    // A table opponent carries its row number as a negative id, so row 3 gives -3 and cannot be
    // mistaken for a role.
    EXPECT_EQ(table->roleId, -3);
    ASSERT_EQ(table->team.size(), 3u);
    EXPECT_EQ(table->team[1].id_monster, 19);
    EXPECT_EQ(table->team[1].level, 12);
    EXPECT_EQ(table->team[1].state_data->num, 1);
    // Another role's arena team wins over the table.
    roles.SetArenaTeam(m_Id, std::to_string(StarterId()) + "_4");
    // Asked on behalf of another id, so the player's own team counts as somebody else's.
    std::optional<server::ArenaOpponent> player = arena.FindOpponent(m_Id + 1000, 0);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->roleId, m_Id);
    EXPECT_EQ(player->name, "Keeper");
    ASSERT_EQ(player->team.size(), 1u);
    EXPECT_EQ(player->team[0].id, StarterId());
    // The position comes from the "_4" in the team text.
    EXPECT_EQ(player->team[0].state_data->num, 4);
}

} // namespace
