/*
 * Builds the world the screen tests run in, takes it down again and supplies their pixel checks.
 * SetUp goes from tables and components to the window, then an empty scene with canvas and
 * application root, and calls the derived test's hooks on the way. Shoot draws and captures a
 * frame, which ExpectRendered judges through ExpectGlyphs and PixelsOfColour.
 */
#include "ScreenWindowTest.h"

#include "app/AppComponents.h"
#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "app/TipsModule.h"
#include "app/startup/ClientTexts.h"
#include "base/TSingleton.h"
#include "base/Utf8.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "net/socket/NetMsg.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

ScreenWindowTest::ScreenWindowTest() : tables(SB_DATA_DIR) {}
ScreenWindowTest::~ScreenWindowTest() = default;

const char* ScreenWindowTest::DataDir() {
    return SB_DATA_DIR;
}

void ScreenWindowTest::SetUp() {
    ASSERT_TRUE(tables.Init());
    RegisterAppComponents();
    RegisterComponents();
    engine::SdlApplicationOptions options;
    options.width = Window().width;
    options.height = Window().height;
    options.vsync = false;
    options.texts = ClientTexts::Collect(SB_DATA_DIR);
    app = std::make_unique<engine::SdlApplication>(options);
    ASSERT_TRUE(app->Open()) << "no window: the test must run under a display (xvfb-run)";
    // An empty scene, there to give the nodes below an active scene to live in.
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
    AddServices(*root);
    // The directory must be known before Init, and the services of the derived test are already on
    // the root by then.
    pool->SetDataDirectory(SB_DATA_DIR);
    pool->Init();
    FillState();
    app->RunFrame(kFrame);
}

void ScreenWindowTest::TearDown() {
    // GoogleTest calls TearDown even after a fatal failure in SetUp, when app may not exist yet.
    // Scenes go first, while the singletons and shared state cleared below are still there for
    // their components.
    if (app)
        app->Scenes().UnloadAll();
    engine::TextureLibrary::Instance().Clear();
    TSingletons::DisposeAll();
    NetMsg::Reset();
    EventCenter::Reset();
}

engine::Screenshot ScreenWindowTest::Shoot(const std::string& name) {
    app->RunFrame(kFrame);
    engine::Screenshot shot = app->Capture();
    const char* folder = std::getenv("SB_GUI_SCREENSHOT_DIR");
    EXPECT_TRUE(shot.WritePng(std::filesystem::path(folder ? folder : ".") / ShotFile(name)));
    return shot;
}

void ScreenWindowTest::ExpectGlyphs(const std::string& text) {
    ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    // The lookup without fallback returns null for a missing character; the ordinary one would
    // hand back a substitute and hide the gap.
    for (char32_t c : Utf8::DecodeLenient(text))
        EXPECT_NE(font->FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr)
            << "no glyph for U+" << std::hex << static_cast<uint32_t>(c) << " of " << text;
}

void ScreenWindowTest::ExpectRendered(const engine::Screenshot& shot, const engine::Node& label) {
    const auto* text = label.GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr) << label.Name();
    SCOPED_TRACE(text->GetText());
    ASSERT_FALSE(text->GetText().empty());
    ExpectGlyphs(text->GetText());
    const int glyphs = static_cast<int>(Utf8::DecodeLenient(text->GetText()).size());
    // Two characters must show more than 12 pixels; from four on the bound stays at 20.
    EXPECT_GT(PixelsOfColour(shot, engine::ScreenRectOf(label), text->GetColor()), std::min(20, 6 * glyphs));
}

void ScreenWindowTest::ExpectRendered(const engine::Screenshot& shot, engine::Node& root,
                                      const std::string& path) {
    SCOPED_TRACE(path);
    const engine::Node* label = root.Find(path);
    // Stops here when the path leads nowhere, before the label is dereferenced.
    ASSERT_NE(label, nullptr);
    ExpectRendered(shot, *label);
}

int ScreenWindowTest::PixelsOfColour(const engine::Screenshot& shot, engine::Rect rect,
                                     engine::Color colour) {
    int count = 0;
    // The rectangle's y counts up from the bottom, picture rows down from the top. In a window 720
    // high, y 100 and height 50 give rows 570 to 619.
    const int top = shot.Height() - static_cast<int>(rect.y + rect.height);
    for (int y = std::max(0, top); y < std::min(shot.Height(), top + static_cast<int>(rect.height)); ++y)
        for (int x = std::max(0, static_cast<int>(rect.x));
             x < std::min(shot.Width(), static_cast<int>(rect.x + rect.width)); ++x) {
            const engine::Rgba p = shot.At(x, y);
            // The channel differences are summed: 19 off in each makes 57 and still counts, 20 in
            // each makes 60 and does not.
            const int distance = std::abs(p.r - static_cast<int>(colour.r * 255)) +
                                 std::abs(p.g - static_cast<int>(colour.g * 255)) +
                                 std::abs(p.b - static_cast<int>(colour.b * 255));
            count += distance < 60 ? 1 : 0;
        }
    return count;
}
