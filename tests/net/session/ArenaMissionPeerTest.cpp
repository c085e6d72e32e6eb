/*
 * Drives the game client with replies from a scripted peer, so that orders and contents can be
 * tried which a real session would not produce. A test sends a record through m_Peer, lets
 * m_Client run until a condition holds, then inspects the GameManager's mirrored arena and mission
 * state or the captured log. Accepted records are awaited through the state they change; refused
 * ones leave no such trace and are awaited through their error line.
 */
#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "base/Log.h"
#include "net/session/ClientArenaModule.h"
#include "support/SessionPeerFixture.h"

#include <gtest/gtest.h>

namespace {

// Replies and orders the real server never sends, from a scripted peer.
class ArenaMissionPeerTest : public SessionPeerTest {
protected:
    void SetUp() override {
        SessionPeerTest::SetUp();
        LogIn(1);
    }

    static GameManager& Game() { return *GameManager::Instance(); }

    // A failed wait ends only this helper; the calling test carries on with its next line.
    template <class Record> void SendAndWait(const Record& record, const std::function<bool()>& until) {
        m_Peer.Send(record);
        ASSERT_TRUE(m_Client->WaitFor(until)) << Record::RecordName;
    }

    bool WaitForLog(LogLevel level, const std::string& text) {
        return m_Client->WaitFor([&] { return m_Log.Contains(level, text); });
    }

    // An accepted arena record. listMonster joins its entries with |, each a monster id and a
    // position: "5_0|6_2" puts monster 5 at position 0 and monster 6 at position 2.
    static GetArenaData_S2C ArenaRecord(const std::string& listMonster, int32_t score) {
        GetArenaData_S2C reply;
        reply.code = 1;
        reply.data.emplace();
        reply.data->id_info = RoleId;
        reply.data->score = score;
        reply.data->listMonster = listMonster;
        return reply;
    }

    // Keeps the ids in the order given, which the tests use to tell a link by id from a link by
    // place.
    static GetListUserMonster_S2C Collection(std::initializer_list<int32_t> ids) {
        GetListUserMonster_S2C reply;
        reply.code = 1;
        for (int32_t id : ids) {
            MonsterData monster;
            monster.id = id;
            monster.id_monster = 21;
            monster.id_info = RoleId;
            monster.level = 5;
            reply.list.push_back(monster);
        }
        return reply;
    }

    // Built with the fixture, before SetUp runs, so it also captures the login.
    CapturedLog m_Log;
};

TEST_F(ArenaMissionPeerTest, ArenaRecordBeforeTheCollectionLinksItsTeamOnceTheCollectionComes) {
    SendAndWait(ArenaRecord("5_0|6_2", 420), [] { return Game().arenaInfo != nullptr; });
    // Neither monster is known yet, so no team member is made and each missing id is logged once.
    EXPECT_TRUE(Game().arenaInfo->listFMInfo.empty());
    EXPECT_TRUE(m_Log.Contains(LogLevel::Error, "Error, 没有找到该Id的精灵，id = 5, listMonster = 5_0|6_2"));
    EXPECT_TRUE(m_Log.Contains(LogLevel::Error, "Error, 没有找到该Id的精灵，id = 6, listMonster = 5_0|6_2"));
    EXPECT_EQ(Game().arenaInfo->GetArenaGradeId(), 1);

    // Sent as 6 then 5, the reverse of the team's order. Monster 5 is at index 1 of the collection
    // but still leads the team, so links go by id; no second arena record is needed for this.
    SendAndWait(Collection({6, 5}), [] { return Game().roleInfo->listMonsterInfo.size() == 2; });
    const auto& team = Game().arenaInfo->listFMInfo;
    ASSERT_EQ(team.size(), 2u);
    EXPECT_EQ(team[0]->monsterInfo, Game().roleInfo->listMonsterInfo[1].get());
    EXPECT_EQ(team[0]->id_pos, 0);
    EXPECT_EQ(team[1]->monsterInfo, Game().roleInfo->listMonsterInfo[0].get());
    EXPECT_EQ(team[1]->id_pos, 2);
}

TEST_F(ArenaMissionPeerTest, ArenaRecordWithRepeatedEntriesKeepsTheEarliest) {
    SendAndWait(Collection({11, 12}), [] { return Game().roleInfo->listMonsterInfo.size() == 2; });
    // 12_0 repeats position 0 and 11_2 repeats monster 11, so only the first entry stays. Each
    // dropped entry logs one error, hence the count of 2.
    SendAndWait(ArenaRecord("11_0|12_0|11_2", 0), [] { return Game().arenaInfo != nullptr; });
    // The stored text is cut down as well, so it matches the linked team.
    EXPECT_EQ(Game().arenaInfo->listMonster, "11_0");
    EXPECT_EQ(m_Log.Count(LogLevel::Error, "Error,ArenaInfo 上场队伍有重复 listMonster = 11_0|12_0|11_2"), 2);
    ASSERT_EQ(Game().arenaInfo->listFMInfo.size(), 1u);
}

TEST_F(ArenaMissionPeerTest, RefusedRecordsAreLoggedAndKeepTheMirror) {
    // An accepted score of 800 comes first, so that the refused 5 would be noticed if it got
    // through.
    SendAndWait(ArenaRecord("", 800), [] { return Game().arenaInfo != nullptr; });
    GetArenaData_S2C refusedArena = ArenaRecord("", 5);
    refusedArena.code = 0;
    m_Peer.Send(refusedArena);
    EXPECT_TRUE(WaitForLog(LogLevel::Error, "GetArenaData_S2C 失败"));
    EXPECT_EQ(Game().arenaInfo->score, 800);

    // The code is left at its default, which counts as a refusal. The one mission in the list must
    // not bring a missionInfo into being.
    GetAllMissionInfo_S2C refusedMissions;
    refusedMissions.listMissionItemData.emplace_back();
    m_Peer.Send(refusedMissions);
    EXPECT_TRUE(WaitForLog(LogLevel::Error, "客户端收到，获取任务信息 失败"));
    EXPECT_EQ(Game().missionInfo, nullptr);

    RewardMission_S2C refusedClaim;
    m_Peer.Send(refusedClaim);
    EXPECT_TRUE(WaitForLog(LogLevel::Error, "客户端收到，领取任务奖励 失败"));
}

TEST_F(ArenaMissionPeerTest, RankingKeepsAShortRowEmptyAndARefusedRankingChangesNothing) {
    GetRankInfo_S2C ranking;
    ranking.code = 1;
    ranking.num_mine = 2;
    // A row joins five fields with underscores; "broken" has only one.
    ranking.listRank = {"9_12_27_Top_900", "broken", "7_3_21_Peer_100"};
    SendAndWait(ranking, [] { return ClientArenaModule::Instance().num_mine == 2; });
    const ClientArenaModule& arena = ClientArenaModule::Instance();
    ASSERT_EQ(arena.listArenaRankInfo.size(), 3u);
    EXPECT_EQ(arena.GetRankInfoByIndex(0)->GetStringData(), "9_12_27_Top_900");
    // The bad row keeps its place with an id of -1 and an empty name. Dropping it would move the
    // Peer row up and give it the wrong rank.
    EXPECT_EQ(arena.GetRankInfoByIndex(1)->id_info, -1);
    EXPECT_EQ(arena.GetRankInfoByIndex(1)->name, "");
    EXPECT_EQ(arena.GetRankInfoByIndex(2)->id_info, RoleId);
    EXPECT_TRUE(m_Log.Contains(LogLevel::Error, "ArenaRankInfo 传入的数据长度不对 data = broken"));

    // Its place and its single row both differ from the stored ranking, so either one taken over
    // would show.
    GetRankInfo_S2C refused;
    refused.num_mine = 0;
    refused.listRank = {"1_1_1_Other_1"};
    m_Peer.Send(refused);
    EXPECT_TRUE(WaitForLog(LogLevel::Error, "客户端收到，GetRankInfo_S2C失败"));
    EXPECT_EQ(arena.num_mine, 2);
    EXPECT_EQ(arena.listArenaRankInfo.size(), 3u);
}

TEST_F(ArenaMissionPeerTest, MissionListIsMirroredInTheServersOrder) {
    int broadcasts = 0;
    EventCenter::AddListener<>(EventListenerType::UpdateMissionInfo, this, [&broadcasts] { ++broadcasts; });
    GetAllMissionInfo_S2C missions;
    missions.code = 1;
    missions.dailyData.emplace();
    missions.dailyData->num_day = 60;
    missions.dailyData->num_week = 310;
    // Neither ascending nor descending by id, so sorting the mirrored list would break the
    // comparison below.
    for (auto [id, category, state] : {std::tuple{300, 3, 2}, {10001, 1, 1}, {5, 3, 2}}) {
        MissionItemData& mission = missions.listMissionItemData.emplace_back();
        mission.id = id;
        mission.mission_type = category;
        mission.state = state;
    }
    // Waiting for the broadcast also shows that the mirror is filled by the time listeners are
    // told.
    SendAndWait(missions, [&broadcasts] { return broadcasts == 1; });
    // Bound only after the wait, because missionInfo does not exist before the first accepted
    // list.
    const MissionInfo& info = *Game().missionInfo;
    EXPECT_EQ(info.listMissionItemData, missions.listMissionItemData);
    EXPECT_EQ(info.dailyData, *missions.dailyData);
    ASSERT_EQ(info.GetDailyPanel().weeklyGifts.size(), 1u);
    EXPECT_EQ(info.GetDailyPanel().weeklyGifts[0]->id, 300);
    // Mission 5 was sent last yet leads here: the lists made for the screens pick and order their
    // own entries, while the mirror keeps the order received.
    ASSERT_EQ(info.GetMainScreenMissions().size(), 2u);
    EXPECT_EQ(info.GetMainScreenMissions()[0]->id, 5);
}

} // namespace
