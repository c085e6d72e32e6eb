/*
 * Plays a client that changes a role's monster collection on a running server and checks what
 * comes back: joining and leaving the team, reordering it, release, healing and decomposition. The
 * helpers send one request and hand its answer to ReadAnswer, which merges the monsters pushed
 * after a success into the state that Slot reads. A slot check therefore tests the server's push
 * as well as its reply code. Where a success is followed by other messages, the tests read those
 * themselves.
 */
#include "CollectionFixture.h"
#include "server/game/MonsterFactory.h"
#include "server/storage/RoleStore.h"

#include <algorithm>

namespace {

class CollectionTest : public CollectionFixture {
protected:
    int32_t UpOrDown(int32_t monsterId, bool isUp) {
        UpOrDownFightMonster_C2S request;
        request.id_info = m_Id;
        request.id_monsterSql = monsterId;
        request.isUp = isUp;
        m_Client->Send(request);
        return ReadAnswer<UpOrDownFightMonster_S2C>();
    }

    // The arguments are team slots, not monster ids.
    int32_t Sort(int32_t first, int32_t second) {
        SortFightMonsterTeam_C2S request;
        request.id_info = m_Id;
        request.id_pos1 = first;
        request.id_pos2 = second;
        m_Client->Send(request);
        return ReadAnswer<SortFightMonsterTeam_S2C>();
    }

    // The answer's code; on success the changed monsters that follow are merged.
    template <class Reply> int32_t ReadAnswer() {
        auto reply = Next<Reply>();
        // -1 keeps a missing answer apart from a refusal, so a test that expects 0 still fails
        // when no reply comes.
        if (!reply)
            return -1;
        if (reply->code == 1) {
            // A success whose monster push does not arrive still returns its code; the Slot checks
            // that follow then see the old state.
            auto changed = Next<SendAnyMonsterData_S2C>();
            if (changed)
                Merge(*changed);
        }
        return reply->code;
    }

    // The team slot of the monster, -1 outside the team.
    int32_t Slot(int32_t monsterId) const {
        const MonsterData* monster = Monster(monsterId);
        // The slot number counts only while the state is 1, so a monster that has left gives -1
        // whatever its num says.
        if (!monster || !monster->state_data || monster->state_data->state != 1)
            return -1;
        return monster->state_data->num;
    }
};

TEST_F(CollectionTest, TheTeamHoldsSixAndNeverLessThanOne) {
    // The starter already holds slot 0, so only five of these six fit: 1 + 5 = 6.
    std::vector<int32_t> extra = AddMonsters(21, 6);
    for (size_t i = 0; i < 5; ++i) {
        ASSERT_EQ(UpOrDown(extra[i], true), 1) << i;
        EXPECT_EQ(Slot(extra[i]), static_cast<int32_t>(i + 1)); // the lowest free slot
    }
    EXPECT_EQ(UpOrDown(extra[5], true), 0); // full
    EXPECT_EQ(UpOrDown(extra[0], true), 0); // already up
    // extra[1] sat in slot 2, so its leaving opens a gap in the middle. If the others closed up,
    // the next one in would get slot 5.
    ASSERT_EQ(UpOrDown(extra[1], false), 1);
    EXPECT_EQ(Slot(extra[1]), -1);
    ASSERT_EQ(UpOrDown(extra[5], true), 1);
    EXPECT_EQ(Slot(extra[5]), 2);            // the freed slot
    EXPECT_EQ(UpOrDown(extra[1], false), 0); // not in the team
    // extra[1] is left out because it is out already; after this loop the starter stands alone.
    for (int32_t id : {extra[0], extra[2], extra[3], extra[4], extra[5]})
        ASSERT_EQ(UpOrDown(id, false), 1);
    EXPECT_EQ(UpOrDown(StarterId(), false), 0); // the last member stays
    EXPECT_EQ(Slot(StarterId()), 0);
    // Ids that name no monster of the role must get a refusal, not a dropped connection.
    for (int32_t hostile : {0, -1, 2147483647})
        EXPECT_EQ(UpOrDown(hostile, true), 0) << hostile;
}

TEST_F(CollectionTest, ATeamOfFallenMonstersIsRefused) {
    std::vector<int32_t> extra = AddMonsters(21, 2);
    SetCurHp(extra[0], 0);
    // The starter is the whole team here, so no living member is left in it.
    SetCurHp(StarterId(), 0);
    EXPECT_EQ(UpOrDown(extra[0], true), 0);  // a fallen one joining a fallen team
    ASSERT_EQ(UpOrDown(extra[1], true), 1);  // a living one may
    EXPECT_EQ(UpOrDown(extra[1], false), 0); // and may not leave the fallen behind
    // The same fallen monster that was refused above gets in now, because extra[1] is alive in the
    // team.
    ASSERT_EQ(UpOrDown(extra[0], true), 1);
    EXPECT_EQ(UpOrDown(StarterId(), false), 1);
}

TEST_F(CollectionTest, SortingSwapsOrMovesTeamSlots) {
    std::vector<int32_t> extra = AddMonsters(21, 1);
    ASSERT_EQ(UpOrDown(extra[0], true), 1);
    ASSERT_EQ(Sort(0, 1), 1);
    EXPECT_EQ(Slot(StarterId()), 1);
    EXPECT_EQ(Slot(extra[0]), 0);
    // Slot 5 is empty and slot 1 is taken, so the starter moves from 1 to 5 although the empty
    // slot is named first.
    ASSERT_EQ(Sort(5, 1), 1); // onto an empty slot
    EXPECT_EQ(Slot(StarterId()), 5);
    struct Case {
        int32_t first, second;
    };
    // In turn: a slot with itself, a slot below 0, a slot past the last one (5), two empty slots,
    // and the ends of the integer range. The lowest value is written as a subtraction because
    // 2147483648 does not fit an int literal.
    for (Case refused : {Case{0, 0}, {-1, 0}, {0, 6}, {2, 3}, {2147483647, -2147483647 - 1}}) {
        SCOPED_TRACE(std::to_string(refused.first) + "," + std::to_string(refused.second));
        EXPECT_EQ(Sort(refused.first, refused.second), 0);
    }
    EXPECT_EQ(Slot(StarterId()), 5);
}

TEST_F(CollectionTest, ReleaseKeepsTeamAndArenaMembers) {
    std::vector<int32_t> extra = AddMonsters(21, 2);
    // The arena team is written straight into the save, as the monster's id followed by "_0"; no
    // request is needed to set it up.
    EditSave([&](server::Database&, server::RoleStore& roles) {
        roles.SetArenaTeam(m_Id, std::to_string(extra[1]) + "_0");
    });
    struct Case {
        int32_t monster;
        std::string error;
    };
    for (const Case& refused : {Case{StarterId(), "精灵在出战队伍内\n无法放生"},
                                {extra[1], "精灵在竞技场队伍内\n无法放生"},
                                {-5, "没有该精灵"}}) {
        ReleaseMonster_C2S request;
        request.id_info = m_Id;
        request.id_monsterSql = refused.monster;
        m_Client->Send(request);
        auto reply = Next<ReleaseMonster_S2C>();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->code, 0);
        EXPECT_EQ(reply->string_error, refused.error);
    }
    ReleaseMonster_C2S release;
    release.id_info = m_Id;
    release.id_monsterSql = extra[0];
    // A successful release is answered by the whole collection instead of the changed monsters, so
    // ReadAnswer, which waits for the latter, does not fit here.
    m_Client->Send(release);
    auto reply = Next<ReleaseMonster_S2C>();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code, 1);
    auto collection = Next<GetListUserMonster_S2C>();
    ASSERT_TRUE(collection);
    // The starter and the arena member remain of three.
    EXPECT_EQ(collection->count, 2);
    EXPECT_FALSE(
        std::ranges::any_of(collection->list, [&](const MonsterData& m) { return m.id == extra[0]; }));
}

TEST_F(CollectionTest, HealingRestoresEveryMonster) {
    std::vector<int32_t> extra = AddMonsters(30, 1, 12, 2);
    SetCurHp(extra[0], 0);
    SetCurHp(StarterId(), 3);
    RestoreAllMonster_C2S restore;
    restore.id_info = m_Id;
    m_Client->Send(restore);
    ASSERT_EQ(ReadAnswer<RestoreAllMonster_S2C>(), 1);
    for (const MonsterData& monster : m_State.monsters.list)
        EXPECT_EQ(monster.curHp, server::MonsterFactory::MaxHp(monster)) << monster.id;
    // Guards the loop above, which would also hold for a monster whose computed maximum was 0.
    EXPECT_GT(Monster(extra[0])->curHp, 0);
}

TEST_F(CollectionTest, DecompositionGivesTheStarRewards) {
    std::vector<int32_t> extra = AddMonsters(21, 1, 5, 3);
    int32_t gold = m_State.info.info->gold;
    DecomposeMonster_C2S decompose;
    decompose.id_info = m_Id;
    decompose.id_monsterSql = StarterId(); // in the team
    m_Client->Send(decompose);
    auto refused = Next<DecomposeMonster_S2C>();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, 0);

    // Only the monster differs from the refused request, so team membership is what made the
    // difference.
    decompose.id_monsterSql = extra[0];
    m_Client->Send(decompose);
    auto reply = Next<DecomposeMonster_S2C>();
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->code, 1);
    auto collection = Next<GetListUserMonster_S2C>();
    ASSERT_TRUE(collection);
    // After the reply come the collection, the role's info, the items and the reward notice, read
    // here in that order.
    EXPECT_EQ(collection->count, 1);
    auto info = Next<GetInfo_S2C>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->info->gold, gold + 300); // "20111_3|1_300" at three stars
    auto items = Next<GetAllItem_S2C>();
    ASSERT_TRUE(items);
    EXPECT_NE(items->itemString->find("20111_3"), std::string::npos);
    auto notice = Next<RewardItem_S2C>();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(std::ranges::find(notice->listReward, "1_300") != notice->listReward.end());
    EXPECT_TRUE(std::ranges::find(notice->listReward, "20111_3") != notice->listReward.end());

    // The unchanged request is sent twice so that one monster cannot pay its reward a second time.
    m_Client->Send(decompose); // gone now
    auto again = Next<DecomposeMonster_S2C>();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->code, 0);
}

TEST_F(CollectionTest, TeamChangesSurviveARestart) {
    std::vector<int32_t> extra = AddMonsters(21, 1);
    ASSERT_EQ(UpOrDown(extra[0], true), 1);
    ASSERT_EQ(Sort(0, 1), 1);
    // A copy, because m_State is read anew after the edit below and would otherwise be compared
    // with itself.
    RoleSnapshot before = m_State;
    // The edit changes nothing; it is called for the restart that comes with it.
    EditSave([](server::Database&, server::RoleStore&) {});
    EXPECT_EQ(m_State.monsters, before.monsters);
}

} // namespace
