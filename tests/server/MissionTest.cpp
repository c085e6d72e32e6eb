#include "CollectionFixture.h"
#include "server/storage/Statement.h"
#include "state/GameMath.h"

#include <algorithm>
#include <atomic>

namespace {

class MissionTest : public CollectionFixture {
protected:
    void SetUp() override {
        GameMath::SetClock([this] { return m_Now.load(); });
        CollectionFixture::SetUp();
    }
    void TearDown() override {
        CollectionFixture::TearDown();
        GameMath::SetClock(nullptr);
    }

    const MissionItemData* Find(const GetAllMissionInfo_S2C& list, int32_t id) const {
        auto found = std::ranges::find(list.listMissionItemData, id, &MissionItemData::id);
        return found == list.listMissionItemData.end() ? nullptr : &*found;
    }

    int32_t State(int32_t id) const {
        const MissionItemData* mission = Find(m_State.missions, id);
        return mission ? mission->state : 0;
    }

    // One item of the gold shop: its answer and the role's and bag's pushes.
    void BuyOne() {
        BuyItemByGoldShop_C2S buy;
        buy.id_info = m_Id;
        buy.id_goldShop = 1;
        buy.num = 1;
        m_Client->Send(buy);
        auto reply = m_Client->Expect<BuyItemByGoldShop_S2C>();
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->code, 1);
        ASSERT_TRUE(m_Client->Expect<GetInfo_S2C>());
        ASSERT_TRUE(m_Client->Expect<GetAllItem_S2C>());
    }

    void Buy() {
        ASSERT_NO_FATAL_FAILURE(BuyOne());
        auto missions = m_Client->Expect<GetAllMissionInfo_S2C>();
        ASSERT_TRUE(missions);
        m_State.missions = *missions;
    }

    // A purchase that no mission counts: its answer and pushes, and then no mission list.
    void BuyCountingNothing() {
        ASSERT_NO_FATAL_FAILURE(BuyOne());
        HeartBeat_C2S beat;
        beat.id_info = m_Id;
        m_Client->Send(beat);
        ASSERT_TRUE(m_Client->Expect<HeartBeat_S2C>());
    }

    // The role's mission list as the server holds it now.
    GetAllMissionInfo_S2C AskMissions() {
        GetAllMissionInfo_C2S ask;
        ask.id_info = m_Id;
        m_Client->Send(ask);
        GetAllMissionInfo_S2C missions;
        if (std::optional<GetAllMissionInfo_S2C> reply = m_Client->Expect<GetAllMissionInfo_S2C>())
            missions = std::move(*reply);
        return missions;
    }

    // The claim's answer code; on success the mission list and the reward notice are read.
    int32_t Claim(int32_t id, std::vector<std::string>* reward = nullptr) {
        RewardMission_C2S claim;
        claim.id_info = m_Id;
        claim.id_mission = id;
        m_Client->Send(claim);
        auto reply = m_Client->Expect<RewardMission_S2C>();
        if (!reply || reply->code != 1)
            return reply ? reply->code : -1;
        auto missions = m_Client->Expect<GetAllMissionInfo_S2C>();
        if (missions)
            m_State.missions = *missions;
        // The role record and the bag come before the notice when the reward holds money or items.
        for (std::unique_ptr<NetMsgData> message = m_Client->Receive(); message;
             message = m_Client->Receive()) {
            if (auto* notice = RecordCast<RewardItem_S2C>(message->ProtoData.get())) {
                if (reward)
                    *reward = notice->listReward;
                return reply->code;
            }
        }
        ADD_FAILURE() << "no reward notice";
        return -1;
    }

    // A Wednesday at noon.
    // Read on the server's thread.
    std::atomic<int64_t> m_Now = 20005LL * 86400 + 12 * 3600;
};

TEST_F(MissionTest, ANewRoleHasTheFirstStoryMissionTheSideMissionsAndTheDailySystem) {
    const auto& list = m_State.missions.listMissionItemData;
    std::vector<int32_t> ids;
    for (const MissionItemData& mission : list)
        ids.push_back(mission.id);
    EXPECT_EQ(ids, (std::vector<int32_t>{1,     2,     3,     4,     5,     6,     7,     8,     50,
                                         100,   150,   300,   500,   700,   10001, 20001, 20002, 20003,
                                         20004, 20005, 20006, 20007, 20008, 20009, 20010}));
    EXPECT_TRUE(
        std::ranges::all_of(list, [](const MissionItemData& m) { return m.state == 1 && m.num == 0; }));
    EXPECT_EQ(m_State.missions.dailyData->num_day, 0);
}

TEST_F(MissionTest, APurchaseCompletesItsMissionsWhoseRewardsAreTakenOnce) {
    Buy();
    EXPECT_EQ(State(5), 2);     // the daily shopping task
    EXPECT_EQ(State(20001), 2); // and the side mission
    EXPECT_EQ(State(1), 1);
    EXPECT_EQ(m_State.missions.dailyData->num_day, 10);
    EXPECT_EQ(m_State.missions.dailyData->num_week, 10);
    for (int32_t refused : {1, 10001, 99999, -1})
        EXPECT_EQ(Claim(refused), 0) << refused;
    std::vector<std::string> reward;
    ASSERT_EQ(Claim(5, &reward), 1);
    EXPECT_EQ(reward, (std::vector<std::string>{"1_200"}));
    EXPECT_EQ(State(5), 3);
    EXPECT_EQ(Claim(5), 0);
}

TEST_F(MissionTest, TheDayRenewsDailyTasksAndMondayTheWeek) {
    Buy();
    EditSave([&](server::Database& db, server::RoleStore&) {
        db.Prepare("UPDATE dailies SET num_day = 45, num_week = 95 WHERE role_id = ?").Bind(1, m_Id).Run();
    });
    Buy(); // a second purchase counts nothing new, but the points open no gift below 50
    EXPECT_EQ(State(50), 1);
    m_Now += 86400; // Thursday: a new day
    EditSave([](server::Database&, server::RoleStore&) {});
    EXPECT_EQ(State(5), 1);
    EXPECT_EQ(State(20001), 2); // side missions are not renewed
    EXPECT_EQ(m_State.missions.dailyData->num_day, 0);
    EXPECT_EQ(m_State.missions.dailyData->num_week, 95);
    EditSave([&](server::Database& db, server::RoleStore&) {
        db.Prepare("UPDATE dailies SET num_day = 45, num_week = 140 WHERE role_id = ?").Bind(1, m_Id).Run();
    });
    Buy(); // +10: 55 today, 150 this week
    EXPECT_EQ(State(50), 2);
    EXPECT_EQ(State(100), 1);
    EXPECT_EQ(State(150), 2);
    m_Now += 4 * 86400; // Monday
    EditSave([](server::Database&, server::RoleStore&) {});
    EXPECT_EQ(State(150), 1);
    EXPECT_EQ(m_State.missions.dailyData->num_week, 0);
}

// Once the shopping missions are done a purchase counts nothing (and is not looked at), while an
// event that an open mission counts still counts, and the next day the renewed task counts again.
TEST_F(MissionTest, OnlyTypesWithAnOpenMissionCountUntilTheDayRenewsThem) {
    Buy();
    ASSERT_EQ(State(5), 2);
    ASSERT_EQ(State(20001), 2);
    const GetAllMissionInfo_S2C done = m_State.missions;
    BuyCountingNothing();
    EXPECT_EQ(AskMissions(), done);

    RestoreAllMonster_C2S heal;
    heal.id_info = m_Id;
    m_Client->Send(heal);
    ASSERT_EQ(m_Client->Expect<RestoreAllMonster_S2C>().value_or(RestoreAllMonster_S2C{}).code, 1);
    ASSERT_TRUE(m_Client->Expect<SendAnyMonsterData_S2C>());
    auto healed = m_Client->Expect<GetAllMissionInfo_S2C>();
    ASSERT_TRUE(healed);
    m_State.missions = *healed;
    EXPECT_EQ(State(4), 2);                  // the daily healing task
    EXPECT_EQ(Find(*healed, 20008)->num, 1); // of the side mission's five
    EXPECT_EQ(State(5), 2);
    EXPECT_EQ(healed->dailyData->num_day, 20);
    BuyCountingNothing();
    EXPECT_EQ(AskMissions(), *healed);

    m_Now += 86400;
    Buy();
    EXPECT_EQ(State(5), 2);
    EXPECT_EQ(State(4), 1);
    EXPECT_EQ(State(20001), 2);
    EXPECT_EQ(m_State.missions.dailyData->num_day, 10);
    EXPECT_EQ(m_State.missions.dailyData->num_week, 30);
}

TEST_F(MissionTest, TheGuideAdvancesOnlyPastAStoryMissionThatIsGone) {
    auto changeGuide = [&] {
        ChangeGuide_C2S change;
        change.id_info = m_Id;
        m_Client->Send(change);
        auto reply = m_Client->Expect<ChangeGuide_S2C>();
        return reply ? reply->code : -1;
    };
    EXPECT_EQ(changeGuide(), 0); // mission 10001 is still open
    EditSave([&](server::Database& db, server::RoleStore&) {
        db.Prepare("UPDATE missions SET state = 2 WHERE role_id = ? AND mission_id = 10001")
            .Bind(1, m_Id)
            .Run();
    });
    ASSERT_EQ(Claim(10001), 1);
    EXPECT_EQ(State(10001), 0); // gone
    EXPECT_EQ(State(10002), 1); // the next story mission
    ASSERT_EQ(changeGuide(), 1);
    auto other = m_Client->Expect<GetOtherInfo_S2C>();
    ASSERT_TRUE(other);
    EXPECT_EQ(*other->otherData, std::to_string(m_Id) + "|" + std::to_string(m_Id) + "|1|0");
    EXPECT_EQ(changeGuide(), 0); // 10002 is open: one step at a time
}

TEST_F(MissionTest, AnArenaBlockOpensAtItsBestScore) {
    auto change = [&](int32_t npc) {
        ChangeNpcBlockInfo_C2S request;
        request.id_info = m_Id;
        request.id_npcBlock = npc;
        m_Client->Send(request);
        auto reply = m_Client->Expect<ChangeNpcBlockInfo_S2C>();
        return reply ? reply->code : -1;
    };
    EXPECT_EQ(change(10), 0); // opens at 400
    EditSave([&](server::Database& db, server::RoleStore&) {
        db.Prepare("UPDATE arenas SET score_max = 400 WHERE role_id = ?").Bind(1, m_Id).Run();
    });
    for (int32_t refused : {3, 16, 0, -7, 2147483647}) // a battle block, a higher score, no NPC
        EXPECT_EQ(change(refused), 0) << refused;
    ASSERT_EQ(change(10), 1);
    auto info = m_Client->Expect<GetInfo_S2C>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->info->listNpcBlockId, "10");
    ASSERT_EQ(change(10), 1); // reached again: kept once
    info = m_Client->Expect<GetInfo_S2C>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->info->listNpcBlockId, "10");
}

} // namespace
