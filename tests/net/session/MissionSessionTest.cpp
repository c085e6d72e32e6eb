/*
 * Follows a daily task from progress to its claimed reward over a session, then checks the handler
 * of the reward notice by itself. The session tests log a role in and give the reward module a
 * callback that collects the notices, while Broadcasts tells how often the mission list was
 * announced. The last test has no session and passes a notice it built itself straight to the
 * handler.
 */
#include "base/TSingleton.h"
#include "net/session/ClientMissionModule.h"
#include "net/session/ClientRewardModule.h"
#include "net/socket/NetMsg.h"
#include "support/FeatureSessionFixture.h"

#include <gtest/gtest.h>

namespace {

// The daily task "heal the monsters once", worth 10 activity points; its reward is two of item 20011.
constexpr int32_t kHealingTask = 4;
constexpr int32_t kPointsOfHealing = 10;

class MissionSessionTest : public FeatureSessionFixture {
protected:
    void SetUp() override {
        FeatureSessionFixture::SetUp();
        CreateRole("quester", "Quester", 21);
        LogIn("quester");
        ClientRewardModule::Instance().SetRewardScreen(
            [this](const std::vector<std::string>& listReward) { m_Notices.push_back(listReward); });
    }

    // Gives 0 for a mission that isn't in the list, so a wait on a state simply goes on until the
    // mission is there.
    static int32_t State(int32_t id) {
        const MissionItemData* mission = Game().missionInfo->GetItemDataById(id);
        return mission ? mission->state : 0;
    }

    // Only sends the request; the caller waits for the effect on the mission.
    void HealAllMonsters() {
        auto request = std::make_unique<RestoreAllMonster_C2S>();
        request->id_info = Game().id_info;
        NetMsg::SendMsg(RestoreAllMonster_C2S::Id, std::move(request));
    }

    std::vector<std::vector<std::string>> m_Notices;
};

TEST_F(MissionSessionTest, HealingCompletesTheDailyTaskAndItsClaimBringsTheRewardNotice) {
    ASSERT_EQ(State(kHealingTask), MissionInfo::kStateDoing);
    HealAllMonsters();
    ASSERT_TRUE(Client().WaitFor([] { return State(kHealingTask) == MissionInfo::kStateClaimable; }));
    // One announcement had come before the healing, as the refused claim in the next test shows
    // with its count of 1; the second belongs to the completed task.
    EXPECT_EQ(Broadcasts(EventListenerType::UpdateMissionInfo), 2);
    EXPECT_EQ(Game().missionInfo->dailyData.num_day, kPointsOfHealing);
    EXPECT_EQ(Game().missionInfo->dailyData.num_week, kPointsOfHealing);
    const std::vector<const MissionItemData*> mainList = Game().missionInfo->GetMainScreenMissions();
    ASSERT_FALSE(mainList.empty());
    EXPECT_EQ(mainList.front()->id, kHealingTask) << "a claimable mission leads the main screen's list";

    ClientMissionModule::Instance().RewardMission_C2S(kHealingTask);
    ASSERT_TRUE(Client().WaitFor([this] { return !m_Notices.empty(); }));
    EXPECT_EQ(m_Notices, (std::vector<std::vector<std::string>>{{"20011_2"}}));
    // Read without a further wait, which works because the list is updated before the notice
    // arrives.
    EXPECT_EQ(State(kHealingTask), MissionInfo::kStateRewarded) << "the new list comes before the notice";
    EXPECT_EQ(Broadcasts(EventListenerType::UpdateMissionInfo), 3);
    EXPECT_EQ(UnexpectedErrors(), std::vector<std::string>{});
}

TEST_F(MissionSessionTest, ClaimOfAMissionInProgressIsRefusedAndLogged) {
    ClientMissionModule::Instance().RewardMission_C2S(kHealingTask);
    ASSERT_TRUE(WaitForLog(LogLevel::Error, "客户端收到，领取任务奖励 失败"));
    EXPECT_EQ(State(kHealingTask), MissionInfo::kStateDoing);
    EXPECT_TRUE(m_Notices.empty());
    EXPECT_EQ(Broadcasts(EventListenerType::UpdateMissionInfo), 1);
}

// The handler alone, as the socket would dispatch the notice.
TEST(RewardNotice, WithoutAScreenIsLoggedAndARefusedOneIsAnError) {
    CapturedLog log;
    RewardItem_S2C notice;
    notice.code = 1;
    notice.listReward = {"1_300", "20001_2"};
    // No screen is set at this point, so the log line is all that the notice leaves.
    ClientRewardModule::Instance().OnRewardItem_S2C(notice);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "listReward = 1_300|20001_2"));

    std::vector<std::string> shown;
    ClientRewardModule::Instance().SetRewardScreen(
        [&shown](const std::vector<std::string>& list) { shown = list; });
    notice.code = 0;
    // Code 0 marks a refusal: the screen must not be called even though the notice still carries
    // its reward list.
    ClientRewardModule::Instance().OnRewardItem_S2C(notice);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"RewardItem_S2C 失败"});
    notice.code = 1;
    ClientRewardModule::Instance().OnRewardItem_S2C(notice);
    EXPECT_EQ(shown, notice.listReward);
    // The callback holds a reference to the local list, so the module that keeps it is disposed of
    // before the list goes out of scope.
    TSingletons::DisposeAll();
}

} // namespace
