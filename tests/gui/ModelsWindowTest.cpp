// Generated monster models in a real window: each stands lit in its own frame, unlike the others,
// and an attack moves it.

#include "config/AssetPackage.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/prefab/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/sdl/SdlApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace engine {
namespace {

// One of each of six plans, each in its own colours.
constexpr std::array<const char*, 6> kSample{"Monster_Cindermane", "Monster_Tidecantor",  "Monster_Rootcrown",
                                             "Monster_Chimebee",   "Monster_Lanternwisp", "Monster_Sproutle"};
// The width of one model's place in world units; six of them cover x from -7.2 to 7.2.
constexpr float kCell = 2.4f;
// Used both as the camera's clear colour and as the reference of IsBackground, so the two cannot
// drift apart.
constexpr Rgba kBackground{26, 26, 30, 255};

// Returns null when the package cannot be opened or has no entry for the model. The file name is
// in lower case, as in monster_cindermane.bundle3d, while the entry inside is looked up by the
// name as given.
std::unique_ptr<Node> LoadModel(const std::string& model) {
    std::string lower = model;
    // The lambda takes an unsigned char because tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    std::string error;
    std::optional<::AssetPackage> package = ::AssetPackage::Open(
        std::string(SB_TEST_DATA_DIR) + "/templates/model/monster/" + lower + ".bundle3d", error);
    if (!package || !package->Find(model))
        return nullptr;
    return Prefab::InstantiateText(package->Find(model)->data);
}

// The three channel differences are added up: (30, 30, 33) is 4 + 4 + 3 = 11 away and still
// background, (30, 30, 34) is 12 away and counts as ink.
bool IsBackground(Rgba p) {
    return std::abs(p.r - kBackground.r) + std::abs(p.g - kBackground.g) + std::abs(p.b - kBackground.b) < 12;
}

// The number of pixels that are not background and their mean colour, which stays at zero when
// there are none.
struct Ink {
    int pixels = 0;
    float r = 0, g = 0, b = 0;
};

class ModelsWindowTest : public ::testing::Test {
protected:
    static constexpr int Width = 960;
    static constexpr int Height = 300;

    void SetUp() override {
        SdlApplicationOptions options;
        options.title = "models gui test";
        options.width = Width;
        options.height = Height;
        options.vsync = false;
        m_App = std::make_unique<SdlApplication>(options);
        ASSERT_TRUE(m_App->Open()) << "no window: the test must run under a display (xvfb-run)";
        // The builder is registered first and runs when the scene is loaded, filling m_Camera and
        // m_Models for the checks below.
        m_App->Scenes().Register("Models", [this](Scene& scene) { Build(scene); });
        m_App->Scenes().LoadScene("Models");
        m_App->RunFrame(0);
        // These fatal checks stand here because an ASSERT inside Build would only return from
        // Build and let SetUp go on.
        ASSERT_TRUE(m_Camera);
        for (Node* model : m_Models)
            ASSERT_NE(model, nullptr);
    }

    // The models stand in a row along x, facing +z a little turned, towards the camera, which
    // looks back along -z at them.
    void Build(Scene& scene) {
        Node* cameraNode = scene.CreateNode("MainCamera");
        cameraNode->SetLocalPosition({0, 1.2f, 9});
        cameraNode->LookAt({0, 1.0f, 0});
        m_Camera = cameraNode->AddComponent<Camera>();
        m_Camera->SetClearColor({kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f, 1});
        m_Camera->SetFieldOfView(30);
        m_Camera->SetMain(true);
        for (size_t i = 0; i < kSample.size(); ++i) {
            std::unique_ptr<Node> model = LoadModel(kSample[i]);
            // A model that fails to load leaves its place empty; the others keep theirs, since the
            // position depends on the index alone.
            if (!model) {
                m_Models[i] = nullptr;
                continue;
            }
            // The scene takes over the node; m_Models keeps a plain pointer that is good while the
            // scene lives.
            Node* placed = scene.Add(std::move(model));
            placed->SetLocalPosition({CellCentre(i), 0, 0});
            placed->SetLocalEulerAngles({0, 20, 0});
            m_Models[i] = placed;
        }
    }

    // Centres the row on x = 0: index 0 gives -2.5 * 2.4 = -6 and index 5 gives 6. The 2.5 is half
    // of six less one, so it has to change with the length of kSample.
    static float CellCentre(size_t i) { return (static_cast<float>(i) - 2.5f) * kCell; }

    // The screen columns of a cell, from its edges at the models' depth.
    std::pair<int, int> Columns(size_t i) const {
        const Vec2 view{static_cast<float>(Width), static_cast<float>(Height)};
        const float left = m_Camera->WorldToScreenPoint({CellCentre(i) - kCell / 2, 1, 0}, view).x;
        const float right = m_Camera->WorldToScreenPoint({CellCentre(i) + kCell / 2, 1, 0}, view).x;
        // The camera looks back along z, so a larger x need not lie further right on the screen.
        // Sorting the two edges gives InkIn a range that is not reversed.
        return {static_cast<int>(std::min(left, right)), static_cast<int>(std::max(left, right))};
    }

    // Covers the full height and the columns from left up to, but not including, right, cut to the
    // window so that At is not asked for a pixel outside it.
    Ink InkIn(const Screenshot& shot, int left, int right) const {
        Ink ink;
        for (int y = 0; y < Height; ++y)
            for (int x = std::max(0, left); x < std::min(Width, right); ++x)
                if (Rgba p = shot.At(x, y); !IsBackground(p)) {
                    ++ink.pixels;
                    ink.r += p.r, ink.g += p.g, ink.b += p.b;
                }
        // The sums become means here; without ink the division would be by zero.
        if (ink.pixels > 0)
            ink.r /= static_cast<float>(ink.pixels), ink.g /= static_cast<float>(ink.pixels),
                ink.b /= static_cast<float>(ink.pixels);
        return ink;
    }

    void Save(const Screenshot& shot, const char* name) const {
        const char* folder = std::getenv("SB_GUI_SCREENSHOT_DIR");
        EXPECT_TRUE(shot.WritePng(
            (folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path()) / name));
    }

    std::unique_ptr<SdlApplication> m_App;
    Camera* m_Camera = nullptr;
    // In the order of kSample, owned by the scene.
    std::array<Node*, kSample.size()> m_Models{};
};

TEST_F(ModelsWindowTest, EachModelFillsItsOwnFrameInItsOwnColours) {
    m_App->RunFrame(1.0f / 60);
    const Screenshot shot = m_App->Capture();
    Save(shot, "models_row.png");
    std::array<Ink, kSample.size()> inks;
    int inside = 0;
    for (size_t i = 0; i < kSample.size(); ++i) {
        const auto [left, right] = Columns(i);
        // One column is left off at either side, so that rounding at the edge two cells share does
        // not count a neighbour's pixels.
        inks[i] = InkIn(shot, left + 1, right - 1);
        inside += inks[i].pixels;
        EXPECT_GT(inks[i].pixels, 600) << kSample[i] << " is not drawn";
        // The top and bottom rows of the window must be bare, looked at in every fourth column.
        // The clamp keeps cell edges beyond the window readable.
        for (int y : {0, Height - 1})
            for (int x = left; x < right; x += 4)
                EXPECT_TRUE(IsBackground(shot.At(std::clamp(x, 0, Width - 1), y)))
                    << kSample[i] << " leaves the frame";
    }
    // With 50000 ink pixels in the whole window, more than 49000 must lie in the cells. The slack
    // also takes up the columns left off above.
    EXPECT_GT(inside, InkIn(shot, 0, Width).pixels * 98 / 100) << "ink outside the frames";
    for (size_t i = 0; i < inks.size(); ++i)
        for (size_t j = i + 1; j < inks.size(); ++j) {
            // Compares mean colours, each pair once: (120, 80, 60) and (100, 90, 75) are 20 + 10 +
            // 15 = 45 apart, enough to pass.
            const float distance = std::fabs(inks[i].r - inks[j].r) + std::fabs(inks[i].g - inks[j].g) +
                                   std::fabs(inks[i].b - inks[j].b);
            EXPECT_GT(distance, 40) << kSample[i] << " and " << kSample[j] << " look alike";
        }
}

TEST_F(ModelsWindowTest, AnAttackLungesAtTheCameraAndAFaintFalls) {
    m_App->RunFrame(1.0f / 60);
    // The same columns serve for all three pictures, so the counts can be compared.
    const auto [left, right] = Columns(0);
    const int idle = InkIn(m_App->Capture(), left, right).pixels;
    auto* animator = m_Models[0]->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    animator->SetTrigger("AttTrigger");
    // Thirty frames make half a second, after which the picture is taken while the blow should be
    // near the camera.
    for (int frame = 0; frame < 30; ++frame)
        m_App->RunFrame(1.0f / 60);
    const Screenshot blow = m_App->Capture();
    Save(blow, "models_attack.png");
    // Nearer means larger on the screen: from 4000 idle pixels the blow must bring more than 4200.
    EXPECT_GT(InkIn(blow, left, right).pixels, idle * 105 / 100) << "the blow does not come nearer";

    animator->SetTrigger("DieTrigger");
    // Two seconds for the fall to play out.
    for (int frame = 0; frame < 120; ++frame)
        m_App->RunFrame(1.0f / 60);
    const Screenshot fallen = m_App->Capture();
    Save(fallen, "models_faint.png");
    // Rows are counted downwards from the top, so the first row with ink is the model's top. The
    // value stays at Height while no ink is found, and that also keeps the outer loop going.
    int highest = Height;
    for (int y = 0; y < Height && highest == Height; ++y)
        for (int x = left; x < right; ++x)
            if (!IsBackground(fallen.At(x, y))) {
                highest = y;
                break;
            }
    // The height to compare with is taken from the attack's picture.
    const Screenshot standing = blow;
    int standingTop = Height;
    for (int y = 0; y < Height && standingTop == Height; ++y)
        for (int x = left; x < right; ++x)
            if (!IsBackground(standing.At(x, y))) {
                standingTop = y;
                break;
            }
    // A lower top has a larger row number: if the attack reached up to row 90, the fallen model
    // must start below row 100.
    EXPECT_GT(highest, standingTop + 10) << "the fallen model stands as tall as before";
}

} // namespace
} // namespace engine
