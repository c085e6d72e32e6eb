#include "ScriptedAds.h"
#include "app/AppComponents.h"
#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "app/TipsModule.h"
#include "app/startup/ClientTexts.h"
#include "base/TSingleton.h"
#include "base/Utf8.h"
#include "config/JsonModule.h"
#include "engine/ads/DesktopRewardedAd.h"
#include "engine/sdl/SdlApplication.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTraversal.h"
#include "features/ui/FeatureUiComponents.h"
#include "features/ui/RewardAdModule.h"
#include "net/socket/NetMsg.h"

#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <cstdlib>
#include <filesystem>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kFrame = 1.0f / 60;

// The choice screen and the desktop video in a real window, with the client's font.
class AdScreensGuiTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tables.Init());
        RegisterAppComponents();
        RegisterFeatureUiComponents();
        engine::SdlApplicationOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        options.texts = ClientTexts::Collect(SB_TEST_DATA_DIR);
        app = std::make_unique<engine::SdlApplication>(options);
        ASSERT_TRUE(app->Open()) << "no window: the test must run under a display (xvfb-run)";
        app->Scenes().Register("Start", [](engine::Scene&) {});
        app->Scenes().LoadScene("Start");
        engine::Scene& scene = *app->Scenes().ActiveScene();
        canvas = scene.CreateNode("Canvas");
        canvas->AddComponent<engine::Canvas>()->SetReferenceResolution({kWidth, kHeight});
        scene.CreateNode("Controller");
        engine::Node* root = scene.CreateNode("ParentManager");
        pool = root->AddComponent<PoolManager>();
        game = root->AddComponent<GameManager>();
        root->AddComponent<TipsModule>();
        ads = root->AddComponent<RewardAdModule>();
        pool->SetDataDirectory(SB_TEST_DATA_DIR);
        pool->Init();
        app->RunFrame(kFrame);
    }

    void TearDown() override {
        if (app)
            app->Scenes().UnloadAll();
        TSingletons::DisposeAll();
        NetMsg::Reset();
        EventCenter::Reset();
    }

    engine::Screenshot Shoot(const char* name) {
        app->RunFrame(kFrame);
        engine::Screenshot shot = app->Capture();
        const char* folder = std::getenv("SB_GUI_SCREENSHOT_DIR");
        EXPECT_TRUE(shot.WritePng(std::filesystem::path(folder ? folder : ".") / name));
        return shot;
    }

    static void ExpectGlyphs(const std::string& text) {
        ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
        for (char32_t c : Utf8::DecodeLenient(text))
            EXPECT_NE(font->FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr)
                << "no glyph for U+" << std::hex << static_cast<uint32_t>(c) << " of " << text;
    }

    // Every character of the label has a glyph and the label's rectangle holds pixels of its colour.
    static void ExpectRendered(const engine::Screenshot& shot, engine::Node& root, const std::string& path) {
        SCOPED_TRACE(path);
        engine::Node* node = root.Find(path);
        ASSERT_NE(node, nullptr);
        const auto* text = node->GetComponent<engine::Text>();
        ASSERT_FALSE(text->GetText().empty());
        ExpectGlyphs(text->GetText());
        EXPECT_GT(PixelsOfColour(shot, engine::ScreenRectOf(*node), text->GetColor()), 20);
    }

    static int PixelsOfColour(const engine::Screenshot& shot, engine::Rect rect, engine::Color colour) {
        int count = 0;
        int top = kHeight - static_cast<int>(rect.y + rect.height);
        for (int y = std::max(0, top); y < std::min(kHeight, top + static_cast<int>(rect.height)); ++y)
            for (int x = std::max(0, static_cast<int>(rect.x));
                 x < std::min(kWidth, static_cast<int>(rect.x + rect.width)); ++x) {
                engine::Rgba p = shot.At(x, y);
                int distance = std::abs(p.r - static_cast<int>(colour.r * 255)) +
                               std::abs(p.g - static_cast<int>(colour.g * 255)) +
                               std::abs(p.b - static_cast<int>(colour.b * 255));
                count += distance < 60 ? 1 : 0;
            }
        return count;
    }

    JsonModule tables{SB_TEST_DATA_DIR};
    std::unique_ptr<engine::SdlApplication> app;
    engine::Node* canvas = nullptr;
    PoolManager* pool = nullptr;
    GameManager* game = nullptr;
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
        ExpectRendered(shot, screen, label);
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
    engine::Node* overlay = app->Scenes().Persistent().Find(engine::DesktopRewardedAd::kOverlayName);
    ASSERT_NE(overlay, nullptr);
    for (const char* label : {"Panel/TextTitle", "Panel/TextCountdown", "Panel/BtnClose/Text"})
        ExpectRendered(shot, *overlay, label);
}

} // namespace
