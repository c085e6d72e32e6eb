/*
 * Plays a whole session against a server to check that a watched video re-rolls a monster's
 * attributes until the daily limit is reached. A new role is created through the screens, then the
 * same helper is run once per video: it opens the choice, clicks the ad button and steps time past
 * the video's end. The results arrive from the server later, so the test waits for the day's count
 * before it looks at attributes or diamonds.
 */
#include "app/GameManager.h"
#include "base/Log.h"
#include "engine/ads/DesktopRewardedAd.h"
#include "features/ui/FeatureUiComponents.h"
#include "features/ui/MonsterAttrRefresh.h"
#include "features/ui/RewardAdModule.h"
#include "state/Common.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

// The desktop video's timing as the client plays it.
constexpr float kVideoSeconds = 1.0f + 5.0f + 2.0f;
// Five videos are expected to succeed; the sixth is watched to the end and refused.
constexpr int kDailyVideos = 5;

class AdSessionTest : public SessionFixture {
protected:
    void SetUp() override {
        RegisterFeatureUiComponents();
        SessionFixture::SetUp();
    }

    void EnterGameWithANewRole() {
        StartClient();
        EnterAsNewUser("adviewer", "adviewer1");
        ASSERT_TRUE(Client().Type("UI_CreateRole/InputName", "Viewer"));
        ASSERT_TRUE(Client().Click("UI_CreateRole/BtnConfirm"));
        ASSERT_TRUE(Client().Click("UI_Confirm/BtnSure"));
        ASSERT_TRUE(Client().WaitFor([this] { return Client().ActiveSceneName() == "GameScene"; }));
        // Starter() takes the front of this list, so the helper must not return while it is still
        // empty.
        ASSERT_TRUE(Client().WaitFor([this] { return !Role().listMonsterInfo.empty(); }));
    }

    // Opens the re-roll choice for the monster, picks the video and lets it play to the end.
    void WatchVideoFor(int32_t id_monsterSql) {
        MonsterAttrRefresh::ShowChoice(id_monsterSql);
        Client().Frame();
        ASSERT_TRUE(Client().Click("UI_AdConfirm/Panel/ButtonAd"));
        EXPECT_FALSE(Client().Shown("UI_AdConfirm"));
        // Game time must not outrun the server's heartbeat answers, or the session counts as lost.
        for (float played = 0; played < kVideoSeconds; played += 1.0f) {
            // Eight steps of one second cover the 1 + 5 + 2 seconds, with a wait after each until
            // no heartbeat is outstanding.
            Client().Advance(1.0f);
            ASSERT_TRUE(Client().WaitFor([] { return GameManager::Instance()->num_heartBeat == 0; }));
        }
    }

    static RoleInfo& Role() { return *GameManager::Instance()->roleInfo; }
    static const MonsterInfo& Starter() { return *Role().listMonsterInfo.front(); }
    static int32_t VideosToday() {
        return GameManager::Instance()->otherInfo.GetCurAdNumByAdType(
            static_cast<int32_t>(AdType::Video_Attr));
    }
};

TEST_F(AdSessionTest, TheGameSceneStartsTheVideosAndAWatchedVideoRerollsWithinTheDailyLimit) {
    EnterGameWithANewRole();
    Client().Advance(1);
    ASSERT_NE(RewardAdModule::Instance()->rewardedAd(), nullptr);
    EXPECT_TRUE(RewardAdModule::Instance()->rewardedAd()->IsLoaded());

    const int32_t id = Starter().id;
    const std::string before = Common::MonsterAttributeToString(Starter().attr);
    const int32_t diamonds = Role().diamond;
    WatchVideoFor(id);
    ASSERT_TRUE(Client().WaitFor([] { return VideosToday() == 1; }));
    // Each rewarded video also adds 10 diamonds, so five of them add 50; the refused sixth must
    // leave that sum alone.
    ASSERT_TRUE(Client().WaitFor([&] { return Role().diamond == diamonds + 10; }));
    EXPECT_NE(Common::MonsterAttributeToString(Starter().attr), before);
    EXPECT_TRUE(Client().TipAdded("刷新个体值成功"));

    for (int watched = 2; watched <= kDailyVideos; ++watched) {
        WatchVideoFor(id);
        ASSERT_TRUE(Client().WaitFor([watched] { return VideosToday() == watched; }));
    }
    // Taken after the fifth video, so that the refused one can be shown to change nothing.
    const std::string last = Common::MonsterAttributeToString(Starter().attr);
    CapturedLog log;
    WatchVideoFor(id);
    ASSERT_TRUE(
        Client().WaitFor([&log] { return log.Contains(LogLevel::Error, "客户端收到，刷新个体值失败"); }));
    EXPECT_EQ(VideosToday(), kDailyVideos);
    EXPECT_EQ(Common::MonsterAttributeToString(Starter().attr), last);
    EXPECT_EQ(Role().diamond, diamonds + 10 * kDailyVideos);
}

} // namespace
