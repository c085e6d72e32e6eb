/*
 * Drives the notices on a headless canvas: the tip box, the confirm box, the rising hit number and
 * the click-through cover. Boxes are opened through the pool, a frame is run, and clicks are sent
 * by node path or position. Results are read from the nodes, the null audio backend and the
 * captured log. Parameterised tests cover both kinds of hit and the nodes that each listed prefab
 * must have.
 */
#include "AppFixture.h"

#include "app/Item_ClickTips.h"
#include "app/PierceClick.h"
#include "app/TipsHit.h"
#include "app/UI_Confirm.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTraversal.h"

namespace {

using NoticeTest = AppFixture;

// Keeps the sound channel's clips in the order they were started, so music cannot disturb the
// comparisons.
std::vector<std::string> SoundsPlayed(const engine::NullAudioBackend& backend) {
    std::vector<std::string> clips;
    for (const auto& record : backend.Played()) {
        if (record.channel == engine::AudioChannel::Sound) {
            clips.push_back(record.clip);
        }
    }
    return clips;
}

TEST_F(NoticeTest, TheTipBoxShowsItsTextAndClosingPlaysTheClickAndRunsTheAction) {
    int closed = 0;
    pool->ShowUIClickTips("连接服务器超时", [&] { ++closed; });
    app.RunFrames(1, kFrame);
    engine::Node* box = canvasNode->FindChild("Item_ClickTips");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetComponent<Item_ClickTips>()->Text(), "连接服务器超时");

    ASSERT_TRUE(engine::test::Click(*canvasNode, "Item_ClickTips/BtnClose"));
    EXPECT_EQ(closed, 1);
    // The closed box is hidden, not destroyed, so the pointer found earlier can still be asked.
    EXPECT_FALSE(box->IsActiveSelf());
    EXPECT_EQ(SoundsPlayed(*sounds), std::vector<std::string>{"sound_button_click"});
}

// Cancelling leaves the counter at 0 and takes the box off the canvas, which lets the second
// request show it again. Only the sure button raises the counter to 1.
TEST_F(NoticeTest, ConfirmRunsTheActionAndCancelOnlyPlaysTheCloseSound) {
    int confirmed = 0;
    pool->ShowUIConfirm("确定要放生吗？", [&] { ++confirmed; });
    app.RunFrames(1, kFrame);
    ASSERT_NE(canvasNode->FindChild("UI_Confirm"), nullptr);
    EXPECT_EQ(canvasNode->FindChild("UI_Confirm")->GetComponent<UI_Confirm>()->Text(), "确定要放生吗？");
    ASSERT_TRUE(engine::test::Click(*canvasNode, "UI_Confirm/BtnCancel"));
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(SoundsPlayed(*sounds), std::vector<std::string>{"sound_button_close"});
    EXPECT_EQ(canvasNode->FindChild("UI_Confirm"), nullptr);

    pool->ShowUIConfirm("确定要放生吗？", [&] { ++confirmed; });
    app.RunFrames(1, kFrame);
    ASSERT_TRUE(engine::test::Click(*canvasNode, "UI_Confirm/BtnSure"));
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(canvasNode->FindChild("UI_Confirm"), nullptr);
}

// The pool has a single confirm box to give. The second request logs an error and must not
// overwrite the text of the question already on screen.
TEST_F(NoticeTest, AConfirmAskedForWhileShownIsRefused) {
    pool->ShowUIConfirm("一", [] {});
    pool->ShowUIConfirm("二", [] {});
    EXPECT_EQ(log.Count(LogLevel::Error, "Error, 缓存池该预设已用完 key = UI_Confirm"), 1);
    EXPECT_EQ(canvasNode->FindChild("UI_Confirm")->GetComponent<UI_Confirm>()->Text(), "一");
}

// The font size expected for each kind of hit: 35 for a critical one, 25 for a plain one.
struct HitCase {
    bool isCritical;
    int fontSize;
};

class TipsHitTest : public AppFixture, public ::testing::WithParamInterface<HitCase> {};

// Follows one hit that starts at (100, 50). After 0.3 s it has moved by (10, 20) and grown to 1.5;
// at 0.75 s it still has that size and is active; by 1.05 s it has ended at (130, 100), shrunk to
// 0.1 and switched off.
TEST_P(TipsHitTest, RisesGrowsThenShrinksAndGoesBackToThePool) {
    auto* hit = pool->GetPoolObj<TipsHit>("TipsHit", PoolType::GameUI);
    ASSERT_NE(hit, nullptr);
    hit->Init("-35", 100, 50, 0, GetParam().isCritical);
    engine::Node* node = hit->GetNode();
    auto* text = node->GetComponent<engine::Text>();
    EXPECT_EQ(text->GetText(), "-35");
    EXPECT_EQ(text->FontSize(), GetParam().fontSize);
    EXPECT_EQ(text->GetColor(), (engine::Color{1, 0, 0, 1}));

    app.RunFor(0.3f, 0.01f);
    EXPECT_NEAR(node->LocalScale().x, 1.5f, 1e-3);
    EXPECT_NEAR(node->LocalPosition().x, 110, 1e-2);
    EXPECT_NEAR(node->LocalPosition().y, 70, 1e-2);
    app.RunFor(0.45f, 0.01f);
    EXPECT_NEAR(node->LocalScale().x, 1.5f, 1e-3);
    EXPECT_TRUE(node->IsActiveSelf());
    // The node outlives its return to the pool, so its final scale and position can be read while
    // it is inactive.
    app.RunFor(0.3f, 0.01f);
    EXPECT_FALSE(node->IsActiveSelf());
    EXPECT_NEAR(node->LocalScale().x, 0.1f, 1e-3);
    EXPECT_NEAR(node->LocalPosition().x, 130, 1e-2);
    EXPECT_NEAR(node->LocalPosition().y, 100, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TipsHitTest, ::testing::Values(HitCase{true, 35}, HitCase{false, 25}));

TEST_F(NoticeTest, PierceClickLetsTouchesFallThroughToWhatLiesBeneath) {
    engine::Node* button = canvasNode->CreateChild("Beneath");
    button->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 100});
    button->AddComponent<engine::Image>();
    int clicks = 0;
    button->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    // Created after the button and larger than it, the cover lies on top and takes the first
    // click. Its image is what catches the touch.
    engine::Node* cover = canvasNode->CreateChild("Cover");
    cover->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 300});
    cover->AddComponent<engine::Image>();
    app.RunFrames(1, kFrame);

    engine::test::ClickAt(engine::test::CenterOf(*button));
    EXPECT_EQ(clicks, 0);
    // The same click at the same point now reaches the button, so the added component alone makes
    // the difference.
    cover->AddComponent<PierceClick>();
    engine::test::ClickAt(engine::test::CenterOf(*button));
    EXPECT_EQ(clicks, 1);
}

// A prefab's pool key and the node paths that must exist under it. An empty list, as for TipsHit,
// still checks that the prefab builds and logs no error.
struct PrefabCase {
    const char* key;
    std::vector<const char*> paths;
};

class NoticePrefabTest : public AppFixture, public ::testing::WithParamInterface<PrefabCase> {};

TEST_P(NoticePrefabTest, EveryNoticePrefabBuildsWithTheNodesItsBehaviourFinds) {
    engine::Node* node = pool->GetPoolUI(GetParam().key);
    ASSERT_NE(node, nullptr);
    for (const char* path : GetParam().paths) {
        EXPECT_NE(node->Find(path), nullptr) << path;
    }
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, NoticePrefabTest,
                         ::testing::Values(PrefabCase{"Item_Tips", {"ImgBg", "ImgBg/TextTips"}},
                                           PrefabCase{"Item_ClickTips", {"TextTips", "BtnClose"}},
                                           PrefabCase{"Item_ClickTipsMax", {"TextTips", "BtnClose"}},
                                           PrefabCase{"UI_Confirm", {"TextContent", "BtnSure", "BtnCancel"}},
                                           PrefabCase{"TipsHit", {}}),
                         [](const auto& info) { return std::string(info.param.key); });

} // namespace

namespace {

// Half a pixel of slack on each side absorbs rounding in the layout. Against an outer left edge of
// 100, an inner edge at 99.6 passes and one at 99.4 does not.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

// Shows a short and a long text in turn and checks the geometry of each box, then compares the two
// backgrounds, where index 0 is the short text.
TEST_F(NoticeTest, TheBoxesGrowToHoldTheirTextAboveTheirButtons) {
    const std::string longText =
        "The connection to the server was lost. Please check the network, then reconnect or quit the "
        "game; nothing you did before the loss is lost, the server keeps it. Reconnecting logs you in "
        "again with the same account and brings back a battle that was under way.";
    std::vector<float> heights;
    for (const std::string& text : {std::string("连接服务器超时"), longText}) {
        SCOPED_TRACE(text);
        // No action is given, so the click that closes the box must also cope with an empty
        // callback.
        pool->ShowUIClickTips(text, nullptr);
        app.RunFrames(1, kFrame);
        engine::Node* box = canvasNode->FindChild("Item_ClickTips");
        ASSERT_NE(box, nullptr);
        const engine::Text& label = *box->Find("TextTips")->GetComponent<engine::Text>();
        // The rectangles are read after a frame has run, so that the layout has taken in the new
        // text.
        engine::Rect labelRect = engine::ScreenRectOf(*box->Find("TextTips"));
        engine::Rect background = engine::ScreenRectOf(*box->Find("ImgBg"));
        engine::Rect button = engine::ScreenRectOf(*box->Find("BtnClose"));
        // PreferredSize works in canvas units and the rectangles in screen pixels. At a scale of
        // 2, a 600 pixel label is measured at 300 units wide, and a preferred height of 40 counts
        // as 80 pixels.
        const float scale = canvasNode->GetComponent<engine::Canvas>()->ScaleFactor();
        EXPECT_LE(label.PreferredSize(labelRect.width / scale).y * scale, labelRect.height + 0.5f)
            << "every line fits";
        EXPECT_TRUE(Inside(labelRect, background));
        EXPECT_TRUE(Inside(button, background));
        // Screen y grows upwards: the button's top edge, y plus height, may not pass the label's
        // bottom edge.
        EXPECT_LE(button.y + button.height, labelRect.y + 0.5f) << "the button sits below the text";
        heights.push_back(background.height);
        // Closing the box ends the round cleanly, so the next text starts with none open.
        ASSERT_TRUE(engine::test::Click(*canvasNode, "Item_ClickTips/BtnClose"));
    }
    EXPECT_GT(heights[1], heights[0]) << "the long text's box is taller";
}

} // namespace
