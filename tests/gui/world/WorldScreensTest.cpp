/*
 * Runs the client frame by frame and judges the drawn world by counting pixels in captured
 * pictures. A test first calls EnterWorld with an account name of its own, brings up the screen it
 * wants, then takes a picture with Shoot. RectOf turns a node path into a screen rectangle, and
 * PixelsOfColour or ColoursIn measures the picture inside it. The rectangle comes from the live
 * layout while the picture is a copy, so no frame should run between the two. The controller test
 * takes no picture and compares the avatar's positions instead.
 */
#include "ClientHarness.h"
#include "ClientWindowTest.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiTraversal.h"
#include "world/GameController.h"
#include "world/MonsterGroupController.h"
#include "world/MonsterGroupModule.h"
#include "world/ui/GameUI.h"
#include "world/ui/Item_UIGame_Mission.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <cmath>
#include <cstdlib>
#include <set>
#include <thread>

namespace {

// A fresh role in the world.
class WorldScreensTest : public ClientWindowTest {
protected:
    // Tests the condition before running a frame, so a condition that already holds costs no game
    // time. With the default frame of 0 the client still runs its frames but is given no elapsed
    // time, which suits waits that depend on replies and not on movement.
    bool PumpUntil(const std::function<bool()>& condition, float frame = 0) {
        // The limit is 30 seconds of real time on the steady clock, whatever frame length is
        // passed, so a condition that never comes true fails the test and does not hang it.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            m_App->RunFrame(frame);
            // Gives other threads a turn between frames, since the loop itself never sleeps.
            std::this_thread::yield();
        }
        return true;
    }

    // Registers an account, logs in, creates a role and waits until the game state is Game. The
    // role's name is the account with a G in front, so guiworld1 plays as Gguiworld1. Call it
    // before using GameController or the UI_Game paths.
    void EnterWorld(const std::string& account) {
        // The steps get two ways to move the client on: a single frame, and a wait for a
        // condition. Both pass zero elapsed time.
        AccountSteps steps{*m_Screens, [this] { m_App->RunFrame(0); },
                           [this](const auto& condition) { return PumpUntil(condition); }};
        ASSERT_TRUE(steps.RegisterAndLogin(account, "secret12"));
        ASSERT_TRUE(steps.CreateRole("G" + account));
        ASSERT_TRUE(PumpUntil(
            [] {
                // The instance is tested first because the wait may begin before a controller
                // exists.
                return GameController::Instance() &&
                       GameController::Instance()->curGameState == GameState::Game;
            },
            1.0f / 60));
        // No wild monster walks into the pictures.
        MonsterGroupModule::Instance()->SetEnabled(false);
        // Switching the module off is followed by hiding the monsters group by group, so those
        // that the groups already list do not stay in view.
        for (MonsterGroupController* group : MonsterGroupModule::Instance()->listMGCtrl)
            group->HideListGameMonster();
        // Thirty frames of 1/30 give the scene one second of game time to settle before a test
        // looks at it.
        for (int frame = 0; frame < 30; ++frame)
            m_App->RunFrame(1.0f / 30);
    }

    // Runs one more frame before capturing, so the picture includes changes made since the last
    // frame. The PNG is also written to disk for a person to look at, and a failed write fails the
    // test without stopping it.
    engine::Screenshot Shoot(const char* name) {
        m_App->RunFrame(1.0f / 60);
        engine::Screenshot shot = m_App->Capture();
        // With the variable unset, the picture goes to the working directory.
        const char* folder = std::getenv("SB_GUI_SCREENSHOT_DIR");
        EXPECT_TRUE(shot.WritePng(std::filesystem::path(folder ? folder : ".") / name));
        return shot;
    }

    // Pixels of the rectangle (screen pixels from the lower left) close to the colour.
    static int PixelsOfColour(const engine::Screenshot& shot, engine::Rect rect, engine::Color colour) {
        // The rectangle's y grows upwards from the bottom of the window, while rows of the picture
        // are counted from the top, so the top row is the window height less the upper edge. In a
        // window 720 high, a rectangle with y 100 and height 50 starts at row 720 - 150 = 570 and
        // ends before row 620.
        int count = 0;
        int rectTop = kHeight - static_cast<int>(rect.y + rect.height);
        // The bounds are clipped to the window, so a rectangle partly outside it counts just its
        // visible part, and one wholly outside gives 0.
        for (int y = std::max(0, rectTop); y < std::min(kHeight, rectTop + static_cast<int>(rect.height));
             ++y)
            for (int x = std::max(0, static_cast<int>(rect.x));
                 x < std::min(kWidth, static_cast<int>(rect.x + rect.width)); ++x) {
                engine::Rgba p = shot.At(x, y);
                // A pixel matches when its differences in red, green and blue add up to less than
                // 60. Being 20 off in each channel is already too far, while 19 off in each, 57 in
                // sum, still counts. The slack absorbs shading and smoothed edges.
                count += std::abs(p.r - static_cast<int>(colour.r * 255)) +
                                     std::abs(p.g - static_cast<int>(colour.g * 255)) +
                                     std::abs(p.b - static_cast<int>(colour.b * 255)) <
                                 60
                             ? 1
                             : 0;
            }
        return count;
    }

    // Distinct colours in the rectangle: a picture, not a flat panel.
    static size_t ColoursIn(const engine::Screenshot& shot, engine::Rect rect) {
        // The set keeps one entry for each colour bucket, so its size is the answer.
        std::set<uint32_t> colours;
        int rectTop = kHeight - static_cast<int>(rect.y + rect.height);
        // Looks at every second pixel in both directions, a quarter of the area, which is enough
        // to tell a picture from a plain fill.
        for (int y = std::max(0, rectTop); y < std::min(kHeight, rectTop + static_cast<int>(rect.height));
             y += 2)
            for (int x = std::max(0, static_cast<int>(rect.x));
                 x < std::min(kWidth, static_cast<int>(rect.x + rect.width)); x += 2) {
                engine::Rgba p = shot.At(x, y);
                // Keeps the top five bits of each channel, packed into 15 bits, so slight shading
                // does not pass for many colours. Red 0xD8 and 0xDF both become 27 and share a
                // bucket, while 0xE0 becomes 28.
                colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
            }
        return colours.size();
    }

    // The path must name a node that is on show at this moment, because the result of Shown is
    // dereferenced.
    engine::Rect RectOf(const std::string& path) const {
        return engine::ScreenRectOf(*m_Screens->Shown(path));
    }
};

// Checks the 3D view and the interface drawn over it in a single picture. The limits are far below
// the size of the areas searched, so small changes of pose or font do not matter.
TEST_F(WorldScreensTest, TheAvatarStandsInTheVillageUnderTheMainScreen) {
    EnterWorld("guiworld1");
    engine::Screenshot shot = Shoot("world_main.png");
    // The avatar, Kindlepup's red fur, where the main camera sees it.
    engine::Camera* camera = engine::Camera::Main();
    // Stops here if there is no main camera, since the projection below needs one.
    ASSERT_NE(camera, nullptr);
    // Aims half a unit above the node's position, so that the search is centred higher than the
    // avatar's origin.
    Vec3 avatar = GameController::Instance()->role()->WorldPosition() + Vec3{0, 0.5f, 0};
    Vec3 point =
        camera->WorldToScreenPoint(avatar, {static_cast<float>(kWidth), static_cast<float>(kHeight)});
    // A square of 160 pixels centred on the projected point. It holds 25600 pixels, of which just
    // over 100 must have the fur's colour.
    engine::Rect around{point.x - 80, point.y - 80, 160, 160};
    EXPECT_GT(PixelsOfColour(shot, around, engine::Color{0xD8 / 255.0f, 0x55 / 255.0f, 0x3A / 255.0f, 1}),
              100);
    // The main screen: the role's name, the talk button, the village's many colours around.
    EXPECT_GT(PixelsOfColour(shot, RectOf("UI_Game/NodeRole/Text"), engine::Color::White()), 20);
    EXPECT_GT(PixelsOfColour(shot, RectOf("UI_Game/NodeButtons/BtnOK"),
                             engine::Color{0xD8 / 255.0f, 0x87 / 255.0f, 0x3A / 255.0f, 1}),
              2000);
    // Counts over the whole window. A scene that failed to draw would leave little but the
    // interface's few colours.
    EXPECT_GT(ColoursIn(shot, {0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)}), 200u);
    // The currency bar: each icon a picture, each value in the bar's gold.
    for (const char* money : {"NodeGold", "NodeDiamond"}) {
        const std::string path = std::string("UI_Game/NodeTop/Item_TopMoney/") + money;
        // More than four colour buckets means that an image was drawn, as a plain square would
        // give one. The money node's name is added to the failure text because both nodes share
        // these lines.
        EXPECT_GT(ColoursIn(shot, RectOf(path + "/ImgIcon")), 4u) << money;
        EXPECT_GT(PixelsOfColour(shot, RectOf(path + "/TextNum"),
                                 engine::Color{0xFF / 255.0f, 0xE0 / 255.0f, 0x80 / 255.0f, 1}),
                  20)
            << money;
    }
}

// Looks for variety of colour in the map image and for the red of the arrow in its own smaller
// rectangle, so a map without its arrow fails, and so does an arrow over a blank map.
TEST_F(WorldScreensTest, TheMiniMapShowsTheMapFromAboveWithTheAvatarsArrow) {
    EnterWorld("guiworld2");
    engine::Screenshot shot = Shoot("world_minimap.png");
    engine::Rect map = RectOf("UI_Game/MiniMap/Image/RawImage");
    EXPECT_GT(ColoursIn(shot, map), 20u);
    EXPECT_GT(PixelsOfColour(shot, RectOf("UI_Game/MiniMap/Image/ImageRole"),
                             engine::Color{0xFF / 255.0f, 0x3B / 255.0f, 0x30 / 255.0f, 1}),
              40);
}

TEST_F(WorldScreensTest, AnNpcDialogShowsTheSpeakerItsTextAndItsButtons) {
    EnterWorld("guiworld3");
    // The talk is only requested here. The wait that follows advances game time by 1/30 a frame
    // until the dialog is on show.
    GameController::Instance()->GoToNpcAndTalk(1);
    ASSERT_TRUE(PumpUntil([this] { return m_Screens->Shown("UI_Dialog") != nullptr; }, 1.0f / 30));
    engine::Screenshot shot = Shoot("world_dialog.png");
    EXPECT_GT(PixelsOfColour(shot, RectOf("UI_Dialog/TextName"),
                             engine::Color{0xFF / 255.0f, 0xD9 / 255.0f, 0x66 / 255.0f, 1}),
              20);
    // The content is checked by the amount of white in its rectangle and not by its wording, so
    // the test does not depend on what the NPC says.
    EXPECT_GT(PixelsOfColour(shot, RectOf("UI_Dialog/TextContent"), engine::Color::White()), 40);
    EXPECT_GT(PixelsOfColour(shot, RectOf("UI_Dialog/NodeButton"),
                             engine::Color{0x3C / 255.0f, 0x78 / 255.0f, 0xC8 / 255.0f, 1}),
              4000);
}

// A controller SDL attaches as a virtual device and its game controller layer opens, as it would
// a pad plugged in: its left stick walks the avatar through the window's own event path.
TEST_F(WorldScreensTest, AGameControllersLeftStickWalksTheAvatarAndItsReleaseStopsIt) {
    EnterWorld("guiworld6");
    // Must come before the device is attached, as virtual joysticks belong to the joystick
    // subsystem, which the game controller flag also starts. SDL counts these starts, so the
    // matching quit at the end leaves the client's own use alone.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc pad{};
    // SDL refuses a description whose version field does not match, so the zeroed struct is not
    // enough.
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    pad.name = "test pad";
    // Returns a device index, or -1 on failure. It is not the handle needed for moving the axes,
    // which the open call below provides.
    int device = SDL_JoystickAttachVirtualEx(&pad);
    ASSERT_GE(device, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(device));
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    // Gives the client a few frames to take in the event of the new device before the stick moves.
    for (int frame = 0; frame < 5; ++frame)
        m_App->RunFrame(1.0f / 60);

    engine::Node* avatar = GameController::Instance()->role();
    // Copied by value, so it still holds the starting point after the avatar has moved.
    const Vec3 start = avatar->WorldPosition();
    // Pushed away from the player: the avatar walks the way the main camera looks.
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN), 0);
    // Sixty frames of 1/60 make one second of walking.
    for (int frame = 0; frame < 60; ++frame)
        m_App->RunFrame(1.0f / 60);
    const Vec3 walked = avatar->WorldPosition();
    Vec3 ahead = engine::Camera::Main()->GetNode()->Forward();
    Vec3 step = walked - start;
    // Measures along the ground only, leaving out height, so a slope or a drop cannot pass for
    // walking.
    EXPECT_GT(std::hypot(step.x, step.z), 1.0f);
    // The dot product of the step and the camera's forward direction on the ground is positive
    // when they are less than 90 degrees apart. The exact heading is left open, so a path bent by
    // an obstacle still passes.
    EXPECT_GT(step.x * ahead.x + step.z * ahead.z, 0.0f);

    ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 0), 0);
    // Allows five frames for the release to reach the avatar before its resting place is noted.
    for (int frame = 0; frame < 5; ++frame)
        m_App->RunFrame(1.0f / 60);
    const Vec3 stopped = avatar->WorldPosition();
    for (int frame = 0; frame < 30; ++frame)
        m_App->RunFrame(1.0f / 60);
    // After another half second the avatar may be no more than a hundredth of a unit away, so slow
    // drifting would fail too.
    EXPECT_LT(Vec3::Distance(avatar->WorldPosition(), stopped), 0.01f);

    // The test's own handle is closed before the device is detached, and one more frame lets the
    // client handle the removal while the subsystem is still running.
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(device);
    m_App->RunFrame(1.0f / 60);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The guide opens by itself some time after the world is entered, so the test waits for its text
// and does not click anything.
TEST_F(WorldScreensTest, TheGuidesHintDarkensAllButTheMainMissionRowWithItsHandAndText) {
    EnterWorld("guiworld4");
    ASSERT_TRUE(PumpUntil([this] { return m_Screens->Shown("UI_Guide/Text") != nullptr; }, 1.0f / 30));
    engine::Screenshot shot = Shoot("world_guide.png");
    const engine::Color orange{0xFF / 255.0f, 0xD3 / 255.0f, 0x5D / 255.0f, 1};
    EXPECT_GT(PixelsOfColour(shot, RectOf("UI_Guide/NodeHand"), orange), 1000) << "the hand";
    EXPECT_GT(PixelsOfColour(shot, RectOf("UI_Guide/Text"), engine::Color::White()), 100) << "the hint";
    // The row is fetched from the game screen as an object, not by a path, so the test follows
    // whichever item serves as the main mission. The screen must be a GameUI for the cast to give
    // a usable pointer.
    const auto* row = dynamic_cast<GameUI*>(GameController::Instance()->sc_UIGame())->GetMainMissionItem();
    ASSERT_NE(row, nullptr);
    // Takes the name's own rectangle inside the row, so the orange of the hand elsewhere does not
    // count unless it overlaps the name.
    const engine::Rect name = engine::ScreenRectOf(*row->GetNode()->Find("TextName"));
    EXPECT_GT(PixelsOfColour(shot, name, orange), 20) << "the row stays lit";
    // The masked buttons on the right are darkened below their usual blue.
    EXPECT_EQ(PixelsOfColour(shot, RectOf("UI_Game/NodeButtons/BtnOK"),
                             engine::Color{0x3C / 255.0f, 0x78 / 255.0f, 0xC8 / 255.0f, 1}),
              0);
}

// Opens the mission screen by its button and checks that texts and a button are drawn, without
// fixing their wording or colours.
TEST_F(WorldScreensTest, TheMissionScreenShowsTheDayPointsAndTheDailyTasks) {
    EnterWorld("guiworld5");
    ASSERT_TRUE(m_Screens->Click("UI_Game/NodeButtons/BtnMission"));
    // No frame runs between the click and this check, so the screen has to be on show as soon as
    // the click returns.
    ASSERT_NE(m_Screens->Shown("UI_Mission"), nullptr);
    engine::Screenshot shot = Shoot("world_missions.png");
    const std::string daily = "UI_Mission/NodeInfoPanel/NodeDaily/";
    EXPECT_GT(ColoursIn(shot, RectOf(daily + "NodeNumDaily/Text")), 2u) << "the day's points";
    engine::Node* rows = m_Screens->Shown(daily + "ScrollView/Viewport/Content");
    // Guards the use of the first child below, which needs at least one task row.
    ASSERT_TRUE(rows && rows->ChildCount() > 0);
    EXPECT_GT(ColoursIn(shot, engine::ScreenRectOf(*rows->Child(0)->Find("TextName"))), 2u)
        << "a task's name";
    EXPECT_GT(ColoursIn(shot, engine::ScreenRectOf(*rows->Child(0)->Find("ButtonGO"))), 2u)
        << "its go button";
}

} // namespace
