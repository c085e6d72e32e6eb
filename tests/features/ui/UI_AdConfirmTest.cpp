/*
 * Tests the screen that lets a player pay for something with diamonds or by watching a video,
 * first with a counting action and then through the monster reroll that uses it. The screen is
 * opened through the pool with an ad kind, an action for the diamond choice and arguments for the
 * video choice. Clicks go through the canvas and are followed by a frame, and results are read
 * from the screen, the ad module's state or the requests sent.
 */
#include "AdFixture.h"

#include "engine/ui/TestDriver.h"
#include "features/ui/MonsterAttrRefresh.h"
#include "features/ui/UI_AdConfirm.h"

namespace {

using Requests = std::vector<std::pair<int32_t, int32_t>>;

class UI_AdConfirmTest : public AdFixture {
protected:
    // A closed screen may remain on the canvas as a hidden node, so inactive counts as closed and
    // gives null.
    engine::Node* Screen() const {
        engine::Node* screen = canvas->FindChild("UI_AdConfirm");
        return screen && screen->IsActiveSelf() ? screen : nullptr;
    }

    // The screen must be open, as the result of Screen() is used unchecked.
    std::string TextOf(const std::string& path) const {
        return Screen()->Find(path)->GetComponent<engine::Text>()->GetText();
    }

    // The frame after the click lets its effects take place before the caller checks them. The
    // result tells whether the button took the click.
    bool Click(const std::string& button) {
        bool clicked = engine::test::Click(*canvas, "UI_AdConfirm/Panel/" + button);
        Frame();
        return clicked;
    }

    void OpenWithCountingAction() {
        pool->ShowUIAdConfirm(AdType::Video_Attr, [this] { ++diamondActions; }, {"55"});
        Frame();
        ASSERT_NE(Screen(), nullptr);
    }

    int diamondActions = 0;
};

TEST_F(UI_AdConfirmTest, ShowsTheChoiceForAnAttributeRerollWithTheDayCount) {
    // The first entry is the day's count for this kind of ad, shown against a limit of 5.
    game->otherInfo.listCurAdNum = {2};
    OpenWithCountingAction();
    EXPECT_EQ(TextOf("Panel/TextContent"), "请选择刷新个体值的方式");
    EXPECT_EQ(TextOf("Panel/ButtonDiamond/Text"), "40");
    EXPECT_EQ(TextOf("Panel/ButtonAd/TextAdTips"), "可额外获得钻石(2/5)");
}

TEST_F(UI_AdConfirmTest, TheCountFollowsTheRolesOtherRecordWhileShown) {
    OpenWithCountingAction();
    EXPECT_EQ(TextOf("Panel/ButtonAd/TextAdTips"), "可额外获得钻石(0/5)");
    game->otherInfo.listCurAdNum = {3};
    EventCenter::BroadCast(EventListenerType::UpdateOtherInfo);
    EXPECT_EQ(TextOf("Panel/ButtonAd/TextAdTips"), "可额外获得钻石(3/5)");

    // Kept from before the close, because Screen() gives null afterwards and the hidden node's
    // text is still to be read.
    engine::Node* screen = Screen();
    ASSERT_TRUE(Click("ButtonClose"));
    game->otherInfo.listCurAdNum = {4};
    // A closed screen no longer follows the event, so the text stays at 3 although the record now
    // says 4.
    EventCenter::BroadCast(EventListenerType::UpdateOtherInfo);
    EXPECT_EQ(screen->Find("Panel/ButtonAd/TextAdTips")->GetComponent<engine::Text>()->GetText(),
              "可额外获得钻石(3/5)");
}

struct DiamondCase {
    int32_t diamonds;
    bool paid;
};

class DiamondChoiceTest : public UI_AdConfirmTest, public testing::WithParamInterface<DiamondCase> {};

TEST_P(DiamondChoiceTest, PayingWithDiamondsNeedsTheFullPrice) {
    game->roleInfo->diamond = GetParam().diamonds;
    OpenWithCountingAction();
    ASSERT_TRUE(Click("ButtonDiamond"));
    // The price is 40: at 39 the action does not run, a tip appears and the screen stays open,
    // while at 40 the action runs once and the screen closes.
    EXPECT_EQ(diamondActions, GetParam().paid ? 1 : 0);
    EXPECT_EQ(TipAdded("钻石不足"), !GetParam().paid);
    EXPECT_EQ(Screen() != nullptr, !GetParam().paid);
}

INSTANTIATE_TEST_SUITE_P(Prices, DiamondChoiceTest,
                         testing::Values(DiamondCase{0, false}, DiamondCase{39, false}, DiamondCase{40, true},
                                         DiamondCase{41, true}),
                         [](const auto& info) { return std::to_string(info.param.diamonds) + "Diamonds"; });

TEST_F(UI_AdConfirmTest, ClosingRunsNothing) {
    // More than the price, so a shortage of diamonds cannot be the reason that the action did not
    // run.
    game->roleInfo->diamond = 100;
    OpenWithCountingAction();
    ASSERT_TRUE(Click("ButtonClose"));
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(diamondActions, 0);
    EXPECT_EQ(calls.shows, 0);
}

TEST_F(UI_AdConfirmTest, WatchingShowsTheVideoForTheMonsterAndCloses) {
    StartWithLoadedVideo();
    OpenWithCountingAction();
    ASSERT_TRUE(Click("ButtonAd"));
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(calls.shows, 1);
    EXPECT_EQ(ads->curVideoType, AdType::Video_Attr);
    // The arguments given when the screen was opened reach the ad module unchanged, and the reward
    // is later sent for them.
    EXPECT_EQ(ads->curArgs, std::vector<std::string>{"55"});
}

TEST_F(UI_AdConfirmTest, TheMonsterRerollPaysDiamondsWithRefreshTypeOne) {
    // Exactly the price, which is enough.
    game->roleInfo->diamond = 40;
    MonsterAttrRefresh::ShowChoice(31);
    Frame();
    ASSERT_TRUE(Click("ButtonDiamond"));
    EXPECT_EQ(RefreshRequests(), (Requests{{31, 1}}));
}

TEST_F(UI_AdConfirmTest, TheMonsterRerollByVideoSendsRefreshTypeTwoOnceWatched) {
    StartWithLoadedVideo();
    MonsterAttrRefresh::ShowChoice(31);
    Frame();
    ASSERT_TRUE(Click("ButtonAd"));
    Video().EarnReward();
    Video().Close();
    Frame();
    // The same choice for the same monster differs only in the refresh type: 1 when paid with
    // diamonds, 2 when paid by video.
    EXPECT_EQ(RefreshRequests(), (Requests{{31, 2}}));
}

TEST_F(UI_AdConfirmTest, AKindWithoutATableRowIsLogged) {
    pool->ShowUIAdConfirm(AdType::Null, [] {}, {});
    Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error, json为null，curType = Null"));
    ASSERT_NE(Screen(), nullptr);
    // Opening the screen logged the error once, and this direct call logs it again, which makes
    // the count 2. The screen stays usable with an empty tip.
    Screen()->GetComponent<UI_AdConfirm>()->UpdateAdTips();
    EXPECT_EQ(log.Count(LogLevel::Error, "Error, json为null，curType = Null"), 2);
    EXPECT_EQ(TextOf("Panel/ButtonAd/TextAdTips"), "");
}

} // namespace
