/*
 * Runs the application twice on one cache file and checks that the second run reads the atlas back
 * from it, with the same glyph records and the same pixels as the first. OpenAndDraw is one whole
 * launch, from window to unloaded scenes, and returns copies, so both results can be compared once
 * both applications are gone. The order counts: the first launch must find an empty folder and
 * leave the file behind.
 */
#include "base/Log.h"
#include "engine/core/Node.h"
#include "engine/prefs/TemporaryFolder.h"
#include "engine/sdl/SdlApplication.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cstring>
#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr const char* kLabel = "登录 Login 龘";

struct Launch {
    Screenshot shot;
    std::vector<ImFontGlyph> glyphs;
    bool readFromCache;
};

// A window showing one label, as a launch of the game opens it with the atlas kept in the file.
Launch OpenAndDraw(const std::filesystem::path& cacheFile) {
    // Capturing starts before the application exists, so what Open logs is seen too.
    CapturedLog log;
    SdlApplicationOptions options;
    options.width = 640;
    options.height = 360;
    options.vsync = false;
    options.texts = {kLabel};
    options.fontCacheFile = cacheFile;
    SdlApplication app(options);
    EXPECT_TRUE(app.Open()) << "no window: the test must run under a display (xvfb-run)";
    app.Scenes().Register("Label", [](Scene& scene) {
        Node* canvas = scene.CreateNode("Canvas");
        canvas->AddComponent<Canvas>()->SetReferenceResolution({1280, 720});
        Node* node = canvas->CreateChild("Label");
        node->AddComponent<RectTransform>()->SetSizeDelta({900, 200});
        auto* text = node->AddComponent<Text>();
        text->SetText(kLabel);
        text->SetFontSize(96);
        text->SetColor({1, 1, 0, 1});
    });
    app.Scenes().LoadScene("Label");
    app.RunFrame(1.0f / 60);
    const ImFont& font = *ImGui::GetIO().Fonts->Fonts[0];
    // The glyphs are copied out because app is destroyed on return.
    Launch launch{app.Capture(), std::vector<ImFontGlyph>(font.Glyphs.begin(), font.Glyphs.end()),
                  log.Contains(LogLevel::Info, "font: atlas read from " + cacheFile.string())};
    app.Scenes().UnloadAll();
    return launch;
}

TEST(FontAtlasCacheGuiTest, TheNextLaunchReadsTheKeptAtlasAndDrawsTheSameText) {
    test::TemporaryFolder folder;
    const std::filesystem::path file = folder.Path() / "font-atlas.bin";
    const Launch first = OpenAndDraw(file);
    ASSERT_TRUE(std::filesystem::exists(file));
    const Launch second = OpenAndDraw(file);
    EXPECT_FALSE(first.readFromCache);
    EXPECT_TRUE(second.readFromCache);

    ASSERT_EQ(first.glyphs.size(), second.glyphs.size());
    // The sizes were asserted equal first, otherwise memcmp could read past the shorter vector.
    EXPECT_EQ(
        std::memcmp(first.glyphs.data(), second.glyphs.data(), first.glyphs.size() * sizeof(ImFontGlyph)), 0);
    ASSERT_EQ(first.shot.Width(), second.shot.Width());
    int differing = 0;
    int yellow = 0;
    for (int y = 0; y < first.shot.Height(); ++y) {
        for (int x = 0; x < first.shot.Width(); ++x) {
            const Rgba a = first.shot.At(x, y);
            const Rgba b = second.shot.At(x, y);
            // A pixel counts once, however many of its colour channels differ; alpha is ignored.
            differing += a.r != b.r || a.g != b.g || a.b != b.b ? 1 : 0;
            yellow += b.r > 150 && b.g > 150 && b.b < 100 ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
    // Two equally empty pictures would also match, so the label's yellow must be there.
    EXPECT_GT(yellow, 1000) << "the label was not drawn";
}

} // namespace
} // namespace engine
