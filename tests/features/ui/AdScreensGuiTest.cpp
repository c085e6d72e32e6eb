/*
 * Renders the rewarded-ad choice screen and the desktop video overlay in a real window and checks
 * on screenshots that their labels can be read. The fixture registers the feature components and
 * puts the ad module on the root node. Both tests open the choice through the pool, take a picture
 * and pass it with label paths to one shared check. The video test must first initialise the ad
 * module and run frames, since its overlay comes from clicking the ad button.
 */
#include "ScreenWindowTest.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "engine/ads/DesktopRewardedAd.h"
#include "engine/core/Node.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTraversal.h"
#include "features/ui/FeatureUiComponents.h"
#include "features/ui/RewardAdModule.h"

#include <gtest/gtest.h>

namespace {

// The choice screen and the desktop video in a real window, with the client's font.
class AdScreensGuiTest : public ScreenWindowTest {
protected:
    void RegisterComponents() override { RegisterFeatureUiComponents(); }
    void AddServices(engine::Node& root) override { ads = root.AddComponent<RewardAdModule>(); }

    // Twenty pixels of the label's colour are asked of short labels too.
    static void ExpectReadable(const engine::Screenshot& shot, engine::Node& root, const std::string& path) {
        SCOPED_TRACE(path);
        const engine::Node* node = root.Find(path);
        // A fatal assertion ends this helper only, so the caller's loop still goes on to its next
        // label.
        ASSERT_NE(node, nullptr);
        const auto* text = node->GetComponent<engine::Text>();
        ASSERT_FALSE(text->GetText().empty());
        ExpectGlyphs(text->GetText());
        EXPECT_GT(PixelsOfColour(shot, engine::ScreenRectOf(*node), text->GetColor()), 20);
    }

    RewardAdModule* ads = nullptr;
};

TEST_F(AdScreensGuiTest, TheChoiceScreenShowsItsTextsReadably) {
    game->otherInfo.listCurAdNum = {1};
    pool->ShowUIAdConfirm(AdType::Video_Attr, [] {}, {"1"});
    engine::Screenshot shot = Shoot("ads_choice.png");
    engine::Node& screen = *canvas->FindChild("UI_AdConfirm");
    for (const char* label :
         {"Panel/TextContent", "Panel/ButtonDiamond/TextLabel", "Panel/ButtonDiamond/Text",
          "Panel/ButtonAd/TextLabel", "Panel/ButtonAd/TextAdTips", "Panel/ButtonClose/Text"})
        ExpectReadable(shot, screen, label);
}

TEST_F(AdScreensGuiTest, TheDesktopVideoPlaysAboveTheScreens) {
    ads->Init();
    for (int frame = 0; frame < 90; ++frame)
        app->RunFrame(kFrame);
    pool->ShowUIAdConfirm(AdType::Video_Attr, [] {}, {"1"});
    app->RunFrame(kFrame);
    ASSERT_TRUE(engine::test::Click(*canvas, "UI_AdConfirm/Panel/ButtonAd"));
    for (int frame = 0; frame < 60; ++frame)
        app->RunFrame(kFrame);
    engine::Screenshot shot = Shoot("ads_video.png");
    // The overlay hangs under the persistent scene and not under the canvas, so the search starts
    // there.
    engine::Node* overlay = app->Scenes().Persistent().Find(engine::DesktopRewardedAd::kOverlayName);
    ASSERT_NE(overlay, nullptr);
    for (const char* label : {"Panel/TextTitle", "Panel/TextCountdown", "Panel/BtnClose/Text"})
        ExpectReadable(shot, *overlay, label);
}

} // namespace
