/*
 * Plays the desktop rewarded ad in a headless application and checks which events it reports, in
 * which order, and what its overlay shows. The fixture advances the application and the ad
 * together in fixed frames, and handlers write each event into one list. A normal run goes from
 * loading through opening and the reward to closing; the tests leave that path at different
 * points. The overlay is looked up by name in the persistent scene, so a null result means that no
 * ad is on screen.
 */
#include "engine/ads/DesktopAdLibrary.h"
#include "engine/core/Node.h"
#include "engine/headless/HeadlessApplication.h"
#include "engine/ui/Image.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// A quarter second is exact in binary, so added frames meet the whole-second limits without drift.
constexpr float kFrame = 0.25f;
constexpr engine::DesktopAdTiming kTiming{
    .loadSeconds = 1.0f, .playSeconds = 5.0f, .closeAfterRewardSeconds = 2.0f};

class DesktopRewardedAdTest : public testing::Test {
protected:
    void SetUp() override {
        app.Scenes().Register("Start", [](engine::Scene&) {});
        app.Scenes().LoadScene("Start");
        ad = MakeAd("desktop-unit");
    }

    // The library object is a temporary, so the ad has to work after the library is gone.
    std::unique_ptr<engine::RewardedAd> MakeAd(const std::string& unitId) {
        std::unique_ptr<engine::RewardedAd> made = engine::DesktopAdLibrary(kTiming).CreateRewardedAd(unitId);
        made->SetHandlers({
            .onAdLoaded = [this] { events.push_back("loaded"); },
            .onAdFailedToLoad =
                [this](int code, const std::string& message) {
                    events.push_back("failed to load " + std::to_string(code) + " " + message);
                },
            .onAdOpening = [this] { events.push_back("opening"); },
            .onAdFailedToShow = [this] { events.push_back("failed to show"); },
            .onUserEarnedReward = [this] { events.push_back("reward"); },
            .onAdClosed = [this] { events.push_back("closed"); },
        });
        return made;
    }

    // Frames of the loop, the video updated in each as its owner does.
    void Play(float seconds) {
        // Stopping half a frame early keeps rounding from adding a frame: Play(1) runs 4 frames
        // and Play(2.25) runs 9.
        for (float elapsed = 0; elapsed < seconds - kFrame / 2; elapsed += kFrame) {
            app.RunFrames(1, kFrame);
            ad->Update(kFrame);
        }
    }

    // Leaves the video one frame, 0.25 s, into playback, which later timings must count. The
    // events of loading and opening are cleared, so tests see only what follows.
    void LoadAndShow() {
        ad->LoadAd(engine::AdRequest::Default());
        Play(kTiming.loadSeconds);
        ASSERT_TRUE(ad->IsLoaded());
        ad->Show();
        Play(kFrame);
        events.clear();
    }

    engine::Node* Overlay() {
        return app.Scenes().Persistent().Find(engine::DesktopRewardedAd::kOverlayName);
    }

    std::string TextAt(const std::string& path) {
        engine::Node* node = Overlay() ? Overlay()->Find(path) : nullptr;
        return node ? node->GetComponent<engine::Text>()->GetText() : "<none>";
    }

    bool ClickClose() {
        return engine::test::Click(app.Scenes().Persistent().Root(),
                                   engine::DesktopRewardedAd::kCloseButtonPath);
    }

    // Declared before the ad, so the application is still alive when the ad is destroyed.
    engine::HeadlessApplication app{1280, 720};
    std::unique_ptr<engine::RewardedAd> ad;
    Events events;
};

TEST_F(DesktopRewardedAdTest, LoadsOnlyOnceTheLoadDelayHasPassed) {
    ad->LoadAd(engine::AdRequest::Default());
    Play(kTiming.loadSeconds - kFrame);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_TRUE(events.empty());
    Play(kFrame);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(events, Events{"loaded"});
}

TEST_F(DesktopRewardedAdTest, AVideoPlayedToTheEndEarnsTheRewardThenClosesByItself) {
    LoadAndShow();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(TextAt("Panel/BtnClose/Text"), "Skip");

    // With the frame already played this reaches 2.5 of 5 s. The bar is half full, and the 2.5 s
    // left are rounded up to 3.
    Play(2.5f - kFrame);
    EXPECT_EQ(TextAt("Panel/TextCountdown"), "Reward in 3 s");
    EXPECT_FLOAT_EQ(
        Overlay()->Find("Panel/ProgressBack/ProgressFill")->GetComponent<engine::Image>()->FillAmount(),
        0.5f);
    // Stops at 4.75 s, one frame short of the reward.
    Play(2.5f - kFrame);
    EXPECT_TRUE(events.empty());

    Play(kFrame);
    EXPECT_EQ(events, Events{"reward"});
    EXPECT_EQ(TextAt("Panel/TextCountdown"), "Reward earned");
    EXPECT_EQ(TextAt("Panel/BtnClose/Text"), "Close");

    Play(kTiming.closeAfterRewardSeconds);
    EXPECT_EQ(events, (Events{"reward", "closed"}));
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_FALSE(ad->IsLoaded());
    // More time must not bring a second close.
    Play(5);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(DesktopRewardedAdTest, ClosingBeforeTheEndEarnsNothing) {
    LoadAndShow();
    Play(2);
    ASSERT_TRUE(ClickClose());
    Play(kFrame);
    EXPECT_EQ(events, Events{"closed"});
    EXPECT_EQ(Overlay(), nullptr);
    // Runs past the full 5 s, so a reward timer still going after the close would show up.
    Play(10);
    EXPECT_EQ(events, Events{"closed"});
}

TEST_F(DesktopRewardedAdTest, TheCloseButtonAfterTheRewardClosesOnce) {
    LoadAndShow();
    Play(kTiming.playSeconds);
    ASSERT_TRUE(ClickClose());
    // Passes the moment of the automatic close, which must not report "closed" again.
    Play(kTiming.closeAfterRewardSeconds * 2);
    EXPECT_EQ(events, (Events{"reward", "closed"}));
}

TEST_F(DesktopRewardedAdTest, AClosedVideoLoadsAgainOnANewRequest) {
    LoadAndShow();
    ASSERT_TRUE(ClickClose());
    // The new request comes before any frame has run since the click, yet "closed" must still
    // arrive before "loaded".
    ad->LoadAd(engine::AdRequest::Default());
    Play(kTiming.loadSeconds);
    EXPECT_EQ(events, (Events{"closed", "loaded"}));
    EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(DesktopRewardedAdTest, ShowingBeforeTheLoadFinishedFailsAndShowsNothing) {
    ad->LoadAd(engine::AdRequest::Default());
    ad->Show();
    // One frame delivers the failure and is too short for the 1 s load to finish.
    Play(kFrame);
    EXPECT_EQ(events, Events{"failed to show"});
    EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(DesktopRewardedAdTest, AnEmptyAdUnitIdFailsToLoad) {
    ad = MakeAd("");
    ad->LoadAd(engine::AdRequest::Default());
    Play(kTiming.loadSeconds * 2);
    EXPECT_EQ(events, Events{"failed to load 1 ad unit id is empty"});
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(DesktopRewardedAdTest, DroppingTheVideoWhileItPlaysTakesTheOverlayAway) {
    LoadAndShow();
    ASSERT_NE(Overlay(), nullptr);
    ad.reset();
    // Runs the application directly because Play would use the ad that was just released.
    app.RunFrames(1, kFrame);
    EXPECT_EQ(Overlay(), nullptr);
}

} // namespace
