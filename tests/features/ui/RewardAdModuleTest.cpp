/*
 * Drives the reward ad module with a scripted provider and checks which reroll requests it sends,
 * what it logs and which tips it shows. A video is loaded and shown, the test raises provider
 * events on it, and the next frame delivers them to the module. A request goes out once both the
 * reward and the close have arrived, in either order. Requests are pairs of monster id and refresh
 * type, with 2 for a reroll paid by video, and each reading returns those sent since the one
 * before.
 */
#include "AdFixture.h"

#include "app/Item_ClickTips.h"

namespace {

using Requests = std::vector<std::pair<int32_t, int32_t>>;
using RewardAdModuleTest = AdFixture;

TEST_F(RewardAdModuleTest, InitLogsAndLoadsAVideoForTheAdUnit) {
    ads->adVideoUnitId = "unit-7";
    ads->Init();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "初始化广告"));
    // Comparing the whole vector also proves that one video was created and no more.
    EXPECT_EQ(calls.createdFor, std::vector<std::string>{"unit-7"});
    EXPECT_EQ(calls.loads, 1);
}

TEST_F(RewardAdModuleTest, AProviderThatCannotMakeTheVideoIsLoggedAndLeavesNone) {
    // The true makes the library throw when asked for a video. It has to be swapped in before
    // Init, which is where the video is created.
    ads->UseAdvertisingLibrary(std::make_unique<ScriptedAdLibrary>(calls, true));
    ads->Init();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error, CreateAndLoadRewardedAd: provider not initialised"));
    EXPECT_EQ(ads->rewardedAd(), nullptr);
}

TEST_F(RewardAdModuleTest, WithoutAProviderInitLogsTheFailure) {
    ads->UseAdvertisingLibrary(nullptr);
    ads->Init();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "初始化激励视频出错"));
}

// Each step raises one provider event; the frame after it delivers it.
enum class Step { Reward, Close };

// The name becomes the suffix of the generated test's name, so it must be unique and made of
// characters that gtest accepts.
struct OrderCase {
    const char* name;
    Step first;
    Step second;
};

class RewardOrderTest : public AdFixture, public testing::WithParamInterface<OrderCase> {
protected:
    // Running a frame after each event hands them over one at a time, so the state between the two
    // can be checked.
    void Raise(Step step) {
        if (step == Step::Reward)
            Video().EarnReward();
        else
            Video().Close();
        Frame();
    }
};

TEST_P(RewardOrderTest, OneNotificationSendsNothingAndBothSendExactlyOneVideoReroll) {
    StartWithLoadedVideo();
    ads->ShowRewardAd(AdType::Video_Attr, {"123"});
    EXPECT_EQ(calls.shows, 1);
    EXPECT_EQ(ads->curVideoType, AdType::Video_Attr);

    // In the RewardFirst case the earned reward arrives alone and nothing is sent. The close in
    // the next step completes the pair and sends {123, 2}.
    Raise(GetParam().first);
    EXPECT_EQ(RefreshRequests(), Requests{});

    Raise(GetParam().second);
    EXPECT_EQ(RefreshRequests(), (Requests{{123, 2}}));
    EXPECT_EQ(ads->curVideoType, AdType::Null);

    // A stray repeat of either notification pays nothing more.
    Raise(Step::Reward);
    // The current type is already back to Null, and the request was taken by the reading above, so
    // any pair found now would be a second payment.
    Raise(Step::Close);
    EXPECT_EQ(RefreshRequests(), Requests{});
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, RewardOrderTest,
                         testing::Values(OrderCase{"RewardFirst", Step::Reward, Step::Close},
                                         OrderCase{"CloseFirst", Step::Close, Step::Reward}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardAdModuleTest, ASkippedVideoSendsNothingLoadsAgainAndTheNextStartsClean) {
    StartWithLoadedVideo();
    ads->ShowRewardAd(AdType::Video_Attr, {"5"});
    Video().Close();
    Frame();
    EXPECT_EQ(RefreshRequests(), Requests{});
    // One load came from the start and the second from the close, which prepares the next video
    // even when no reward was earned.
    EXPECT_EQ(calls.loads, 2);

    // Starting a load marks the scripted video as not loaded, so the second load must finish
    // before the video can be shown again.
    Video().FinishLoading();
    Frame();
    ads->ShowRewardAd(AdType::Video_Attr, {"6"});
    EXPECT_FALSE(ads->isVideoFinish);
    EXPECT_FALSE(ads->isVideoClose);
    // The skipped video's close must not count for this one.
    Video().EarnReward();
    Frame();
    EXPECT_EQ(RefreshRequests(), Requests{});
    Video().Close();
    Frame();
    EXPECT_EQ(RefreshRequests(), (Requests{{6, 2}}));
}

TEST_F(RewardAdModuleTest, AskingBeforeTheFirstLoadFinishedRefusesWithATip) {
    // Init starts the load, but nothing finishes it, so the video exists and reports that it is
    // not loaded. The refusal must leave the current type untouched.
    ads->Init();
    ads->ShowRewardAd(AdType::Video_Attr, {"5"});
    EXPECT_TRUE(TipAdded("激励视频播放失败"));
    EXPECT_EQ(calls.shows, 0);
    EXPECT_EQ(ads->curVideoType, AdType::Null);
}

TEST_F(RewardAdModuleTest, AskingWithNoVideoObjectLogsAndTips) {
    // Init has not run, so there is no video object at all. This case has its own message, apart
    // from that of a video which is still loading.
    ads->ShowRewardAd(AdType::Video_Attr, {"5"});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "激励视频为空"));
    EXPECT_TRUE(TipAdded("激励视频为空"));
    EXPECT_EQ(ads->curVideoType, AdType::Null);
}

TEST_F(RewardAdModuleTest, AFailedLoadTipsCodeAndMessageAndIsNotRetried) {
    ads->Init();
    Video().FailLoading(3, "No fill");
    Frame();
    EXPECT_TRUE(TipAdded("视频未准备好,code:3,message:No fill"));
    // The count stays at the one load that Init started, so the later request to show finds
    // nothing loaded and is refused.
    EXPECT_EQ(calls.loads, 1);
    ads->ShowRewardAd(AdType::Video_Attr, {"5"});
    EXPECT_TRUE(TipAdded("激励视频播放失败"));
}

TEST_F(RewardAdModuleTest, AVideoThatFailsToShowTips) {
    StartWithLoadedVideo();
    ads->ShowRewardAd(AdType::Video_Attr, {"5"});
    // Show itself returned normally here. The failure comes as an event and needs a frame, unlike
    // the exception in the next test.
    Video().FailShowing();
    Frame();
    EXPECT_TRUE(TipAdded("激励视频播放失败"));
}

TEST_F(RewardAdModuleTest, AProviderFailureWhileShowingIsLogged) {
    StartWithLoadedVideo();
    // Set after the video has loaded, so that Show is the call that throws. The module must catch
    // the exception, or it would end the test.
    calls.showThrows = true;
    ads->ShowRewardAd(AdType::Video_Attr, {"5"});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error, ShowRewardAd: no activity"));
}

TEST_F(RewardAdModuleTest, ARewardIsSentEvenWhenTheNextLoadFails) {
    StartWithLoadedVideo();
    ads->ShowRewardAd(AdType::Video_Attr, {"8"});
    // Set after the first load, so only the reload started by the close fails. That failure must
    // not stop the reward check, which still has {8, 2} to send.
    calls.loadThrows = true;
    Video().EarnReward();
    Video().Close();
    Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error, HandleRewardedAdClosed: provider busy"));
    EXPECT_EQ(RefreshRequests(), (Requests{{8, 2}}));
}

TEST_F(RewardAdModuleTest, NotificationsWaitForTheFrame) {
    StartWithLoadedVideo();
    ads->ShowRewardAd(AdType::Video_Attr, {"5"});
    Video().EarnReward();
    // The event is held until the module's next update, so the flag may not change inside the
    // provider's call.
    EXPECT_FALSE(ads->isVideoFinish);
    Frame();
    EXPECT_TRUE(ads->isVideoFinish);
}

TEST_F(RewardAdModuleTest, AWatchedVideoWithoutArgumentsShowsTheProblemInsteadOfSending) {
    StartWithLoadedVideo();
    ads->ShowRewardAd(AdType::Video_Attr, {});
    Video().EarnReward();
    Video().Close();
    Frame();
    engine::Node* box = canvas->FindChild("Item_ClickTips");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetComponent<Item_ClickTips>()->Text(), "激励视频奖励出了问题");
    EXPECT_EQ(RefreshRequests(), Requests{});
    // With no arguments the module still finishes the video and resets the type, though it sends
    // nothing.
    EXPECT_EQ(ads->curVideoType, AdType::Null);
}

TEST_F(RewardAdModuleTest, AMonsterIdThatIsNotANumberIsLoggedAndNothingIsSent) {
    // The whole text must be a number that fits: 12x has a trailing letter, and 99999999999 is
    // above the int32_t maximum of 2147483647.
    for (const char* bad : {"12x", "", "monster", "99999999999"}) {
        StartWithLoadedVideo();
        ads->ShowRewardAd(AdType::Video_Attr, {bad});
        Video().EarnReward();
        Video().Close();
        Frame();
        EXPECT_EQ(log.Count(LogLevel::Error, "Error, CheckToReward"), 1) << bad;
        EXPECT_EQ(RefreshRequests(), Requests{}) << bad;
        // Unlike the case without arguments, the type keeps its value here, because the error
        // leaves the reward check before the reset.
        EXPECT_EQ(ads->curVideoType, AdType::Video_Attr) << bad;
        // Emptied so that the count of 1 holds for each round by itself.
        log.Clear();
    }
}

} // namespace
