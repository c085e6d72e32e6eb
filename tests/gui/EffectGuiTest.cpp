/*
 * Draws particle effects in a real window and judges them by their pixels. Draw loads a scene with
 * one effect and a camera, steps it with fixed frame times, captures the window and measures how
 * the picture differs from the plain backdrop. The tests use those figures to check that effects
 * are visible, stay inside the frame, differ from each other and end. Others check that unchanged
 * frames are not presented again and that a window opens when multisampling is unavailable.
 */
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Node.h"
#include "engine/prefab/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/sdl/Gl.h"
#include "engine/sdl/SdlApplication.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// A sample of the effects as the window draws them, each alone in front of a grey backdrop: the
// natures' colours, both blend modes, every emission shape and the seal ring.
struct Sample {
    // Used three ways: as the name of the effect's JSON file, as the name of the root node that
    // Draw looks up, and as the name of the saved picture.
    const char* name;
    float at;         // seconds after the effect starts
    float travel = 0; // units a second along x, as a bolt flies to its target
};
constexpr Sample kSamples[] = {{"Fx_Ember_Burst", 0.3f},  {"Fx_Tide_Hit", 0.2f},     {"Fx_Grove_Aura", 0.6f},
                               {"Fx_Shade_Burst", 0.3f},  {"Fx_Volt_Bolt", 0.4f, 6}, {"Fx_Heal_Glow", 0.6f},
                               {"Fx_Quake_Ground", 0.3f}, {"Teleport_4", 0.8f}};

constexpr Color kBackdrop{0.35f, 0.35f, 0.35f, 1};
// 0.35 * 255 is 89.25, which becomes 89. Change it together with kBackdrop, or untouched pixels
// will count as changed.
constexpr int kBackdropLevel = 89; // kBackdrop in 8 bits

// Sum of the three channel differences, from 0 to 765. Alpha is left out.
int Difference(Rgba a, Rgba b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

struct Drawn {
    Screenshot shot;
    int changed = 0; // pixels away from the backdrop
    // Pixels whose mean level is more than 12 above the backdrop, with darker as its counterpart
    // below. A changed pixel may be in neither count when mainly its hue differs.
    int brighter = 0;
    int darker = 0;
    int left, top, right, bottom; // the changed pixels' bounds
};

class EffectGuiTest : public ::testing::Test {
protected:
    static constexpr int Width = 320;
    static constexpr int Height = 240;

    void SetUp() override {
        SdlApplicationOptions options;
        options.title = "effect test";
        options.width = Width;
        options.height = Height;
        options.vsync = false;
        m_App = std::make_unique<SdlApplication>(options);
        ASSERT_TRUE(m_App->Open()) << "no window: the test must run under a display (xvfb-run)";
        // The builder runs at each load and reads m_Current then, so one registered scene serves
        // all samples.
        m_App->Scenes().Register("Effect", [this](Scene& scene) {
            Node* eye = scene.CreateNode("Camera");
            eye->SetLocalPosition({0, 0.6f, -6});
            auto* camera = eye->AddComponent<Camera>();
            camera->SetClearColor(kBackdrop);
            camera->SetMain(true);
            std::ifstream file(std::filesystem::path(SB_SOURCE_DATA_DIR) / "effects" / (m_Current + ".json"));
            std::string text{std::istreambuf_iterator<char>(file), {}};
            std::unique_ptr<Node> effect = Prefab::InstantiateText(text);
            ASSERT_NE(effect, nullptr) << m_Current;
            scene.Add(std::move(effect));
        });
    }

    // Plays the effect from its start with injected frame times and reads the frame.
    Drawn Draw(const Sample& sample) {
        // Must be set before the load, which builds the scene from it.
        m_Current = sample.name;
        m_App->Scenes().LoadScene("Effect");
        Node* effect = m_App->Scenes().Find(sample.name);
        constexpr float frame = 1.0f / 30;
        for (float t = 0; t < sample.at; t += frame) {
            // Centres the flight on the middle of the picture: the bolt, with travel 6 and at 0.4,
            // starts at x = 6 * (0 - 0.2) = -1.2 and moves towards 1.2. With no travel the effect
            // stays at 0.
            effect->SetLocalPosition({sample.travel * (t - sample.at / 2), 0, 0});
            m_App->RunFrame(frame);
        }
        // The bounds start inside out, so the first changed pixel sets all four. If nothing
        // changed, they stay at left 320 and right -1.
        Drawn drawn{m_App->Capture(), 0, 0, 0, Width, Height, -1, -1};
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                Rgba p = drawn.shot.At(x, y);
                // Leaves room for small rounding and faint glow: (97, 97, 97) differs by 24 and
                // still counts as backdrop, (98, 97, 97) differs by 25 and does not.
                if (Difference(p, {kBackdropLevel, kBackdropLevel, kBackdropLevel, 255}) <= 24) {
                    continue;
                }
                ++drawn.changed;
                int level = (p.r + p.g + p.b) / 3;
                // Levels from 77 to 101 count as neither. A pixel of (140, 60, 70) has a mean of
                // 90, so it is changed but not brighter or darker.
                drawn.brighter += level > kBackdropLevel + 12 ? 1 : 0;
                drawn.darker += level < kBackdropLevel - 12 ? 1 : 0;
                drawn.left = std::min(drawn.left, x);
                drawn.right = std::max(drawn.right, x);
                drawn.top = std::min(drawn.top, y);
                drawn.bottom = std::max(drawn.bottom, y);
            }
        }
        // The file is named after the effect alone, so drawing the same effect at another time
        // uses the same file.
        SaveForInspection(drawn.shot, sample.name);
        return drawn;
    }

    static void SaveForInspection(const Screenshot& shot, const std::string& name) {
        // Without the variable, pictures go to the system's temporary folder. A folder that is set
        // must be writable, because a failed write fails the test.
        const char* folder = std::getenv("SB_GUI_SCREENSHOT_DIR");
        std::filesystem::path path =
            (folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path()) /
            (name + ".png");
        EXPECT_TRUE(shot.WritePng(path));
    }

    // The sample side by side, four to a row, in the order drawn: docs/effects.png.
    static void SaveSheet(const std::map<std::string, Drawn>& drawn) {
        constexpr int columns = 4;
        // Rounds up so that a partly filled last row still gets its space: 8 samples give (8 + 3)
        // / 4 = 2 rows.
        constexpr int rows = (std::size(kSamples) + columns - 1) / columns;
        std::vector<Rgba> pixels(static_cast<size_t>(columns * Width * rows * Height));
        for (size_t i = 0; i < std::size(kSamples); ++i) {
            // Every sample must have been drawn before, as at() throws for a missing name.
            const Screenshot& shot = drawn.at(kSamples[i].name).shot;
            // Sample 5 lands in column 1 of row 1, with its corner at (320, 240).
            int left = static_cast<int>(i % columns) * Width;
            int top = static_cast<int>(i / columns) * Height;
            for (int y = 0; y < Height; ++y) {
                for (int x = 0; x < Width; ++x) {
                    pixels[static_cast<size_t>(top + y) * columns * Width + left + x] = shot.At(x, y);
                }
            }
        }
        SaveForInspection(Screenshot(columns * Width, rows * Height, std::move(pixels)), "effects");
    }

    std::unique_ptr<SdlApplication> m_App;
    std::string m_Current;
};

TEST_F(EffectGuiTest, EachEffectShowsInsideItsFrameAndLooksUnlikeTheOthers) {
    std::map<std::string, Drawn> drawn;
    for (const Sample& sample : kSamples) {
        Drawn d = Draw(sample);
        EXPECT_GT(d.changed, 400) << sample.name << " drew next to nothing";
        // Describes the last frame drawn, so it has to be read before the next sample is loaded.
        EXPECT_GT(m_App->Renderer().Scene().ParticlesDrawn(), 0) << sample.name;
        // Whole in the frame: nothing reaches the window's edge.
        EXPECT_GT(d.left, 2) << sample.name;
        EXPECT_GT(d.top, 2) << sample.name;
        // The bounds are inclusive: right below 317 leaves columns 317 to 319 untouched, the same
        // margin of three as columns 0 to 2 on the left.
        EXPECT_LT(d.right, Width - 3) << sample.name;
        EXPECT_LT(d.bottom, Height - 3) << sample.name;
        // The pixels are moved into the map, so d must not be used after this. Names must be
        // unique, since emplace drops a second entry with the same key.
        drawn.emplace(sample.name, std::move(d));
    }
    for (auto a = drawn.begin(); a != drawn.end(); ++a) {
        // Starting after a compares each pair once, 28 pairs for 8 samples. Two effects count as
        // different when more than 300 of the 76800 pixels differ clearly.
        for (auto b = std::next(a); b != drawn.end(); ++b) {
            int apart = 0;
            for (int y = 0; y < Height; ++y) {
                for (int x = 0; x < Width; ++x) {
                    apart += Difference(a->second.shot.At(x, y), b->second.shot.At(x, y)) > 60 ? 1 : 0;
                }
            }
            EXPECT_GT(apart, 300) << a->first << " looks like " << b->first;
        }
    }
    SaveSheet(drawn);
    // Additive light only brightens; the alpha-blended shadow of Shade darkens.
    EXPECT_EQ(drawn.at("Fx_Ember_Burst").darker, 0);
    EXPECT_GT(drawn.at("Fx_Ember_Burst").brighter, 400);
    EXPECT_GT(drawn.at("Fx_Shade_Burst").darker, 400);
}

TEST_F(EffectGuiTest, AFinishedEffectLeavesTheFrameEmpty) {
    // By 1.2 seconds this effect has ended. The picture must then be plain backdrop, and no
    // particles may be submitted either.
    Drawn d = Draw({"Fx_Tide_Hit", 1.2f});
    EXPECT_EQ(d.changed, 0);
    EXPECT_EQ(m_App->Renderer().Scene().ParticlesDrawn(), 0);
}

TEST_F(EffectGuiTest, OnlyFramesThatChangeAreDrawnAgain) {
    Draw({"Fx_Grove_Aura", 0.3f});
    // Read after Draw, whose own frames also add to the count.
    int presented = m_App->FramesPresented();
    m_App->RunFrame(1.0f / 30);
    EXPECT_EQ(m_App->FramesPresented(), presented + 1) << "a playing effect changes every frame";

    // Played past its end, so nothing moves in the five frames that follow and the count must
    // stand still.
    Draw({"Fx_Tide_Hit", 1.2f});
    presented = m_App->FramesPresented();
    for (int i = 0; i < 5; ++i) {
        m_App->RunFrame(1.0f / 30);
    }
    EXPECT_EQ(m_App->FramesPresented(), presented) << "an idle frame was drawn again";
    // Changing the clear colour alters the picture without any particle, which shows that an idle
    // window still notices a change and presents one new frame.
    m_App->Scenes().Find("Camera")->GetComponent<Camera>()->SetClearColor({0.6f, 0.2f, 0.2f, 1});
    m_App->RunFrame(1.0f / 30);
    EXPECT_EQ(m_App->FramesPresented(), presented + 1);
}

// Mesa's software renderer under Xvfb: multisampling is left off there (or refused), and the
// window opens all the same and draws.
TEST(MultisampledWindowTest, OpensWithoutMultisamplingWhereItIsRefusedOrInSoftware) {
    SdlApplicationOptions options;
    options.title = "multisample test";
    options.width = 160;
    options.height = 120;
    options.samples = 16;
    SdlApplication app(options);
    ASSERT_TRUE(app.Open()) << "no window: the test must run under a display (xvfb-run)";
    // Needs the context that Open made current. The result can be null, which the check below
    // turns into an empty text.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // On other renderers the sample count is left unchecked, because it depends on what the driver
    // grants.
    if (std::string_view(renderer ? renderer : "").find("llvmpipe") != std::string_view::npos) {
        EXPECT_EQ(app.Window().Samples(), 0);
    }
    app.Renderer().SetBackground({0, 0, 1, 1});
    // No frame has been run by the test, so the capture has to deliver a drawn picture by itself.
    // The pixel checked is the middle of the 160 by 120 window.
    Screenshot shot = app.Capture();
    EXPECT_EQ(shot.At(80, 60), (Rgba{0, 0, 255, 255}));
}

} // namespace
} // namespace engine
