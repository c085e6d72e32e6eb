/*
 * Feeds key, touch and mouse events into the input state and checks what a frame sees of them,
 * then runs a headless application on given time steps. Injected events show at once, and the next
 * loop step moves them on: a press becomes a hold, and an ended touch disappears. The application
 * test counts frames and seconds to prove when the loop runs and stops.
 */
#include "engine/input/Input.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessApplication.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    FrameLoop loop;
};

TEST_F(InputTest, KeysAreDownForOneFrameHeldUntilReleasedThenUpForOneFrame) {
    struct Frame {
        bool down, held, up;
    };
    std::vector<Frame> seen;
    auto sample = [&] {
        seen.push_back({Input::GetKeyDown(Key::W), Input::GetKey(Key::W), Input::GetKeyUp(Key::W)});
    };
    Input::PressKey(Key::W);
    sample();
    loop.Step(0.016f);
    // A second press while the key is held must not count as a new down.
    Input::PressKey(Key::W);
    sample();
    loop.Step(0.016f);
    Input::ReleaseKey(Key::W);
    sample();
    loop.Step(0.016f);
    sample();
    // Frame has no equality operator, while tuples can be compared as whole vectors.
    std::vector<std::tuple<bool, bool, bool>> flags;
    for (const Frame& f : seen)
        flags.emplace_back(f.down, f.held, f.up);
    EXPECT_EQ(flags,
              (std::vector<std::tuple<bool, bool, bool>>{
                  {true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}}));
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesAndTheMouseIsATouch) {
    Input::BeginTouch(3, {10, 10});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    loop.Step(0.016f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::MoveTouch(3, {15, 30});
    Input::MoveTouch(3, {20, 40});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Moves within one frame add up from the position at its start: (5, 20) and (5, 10) make (10,
    // 30).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{10, 30}));
    loop.Step(0.016f);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{0, 0}));
    Input::EndTouch(3, {20, 40});
    // An ended touch stays readable for the rest of its frame and is dropped by the next step.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    loop.Step(0.016f);
    EXPECT_EQ(Input::TouchCount(), 0);

    Input::PressMouse(0, {100, 200});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, Input::kMouseFingerId);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Input::MoveMouse({110, 200});
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{110, 200}));
    // The press and the move are both kept as events, though there is a single touch.
    EXPECT_EQ(Input::PointerEvents().size(), 2u);
    // The second button adds no touch; only button 0 stands in for a finger here.
    Input::PressMouse(1, {110, 200});
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::Acceleration(), (Vec3{0, 0, 0}));
}

TEST(HeadlessApplicationTest, RunsTheLoopOnInjectedTimeAndStopsOnConditionOrQuit) {
    HeadlessApplication app(800, 600);
    app.Scenes().Register("Start", [](Scene&) {});
    app.Scenes().LoadScene("Start");
    app.RunFor(2.0f, 0.1f);
    EXPECT_NEAR(Time::TimeSinceStart(), 2.0, 1e-5);
    EXPECT_EQ(Time::FrameCount(), 20);

    // The small margin absorbs rounding in the summed time. Four steps of 0.25 s lead from 2.0 to
    // 3.0, making 24 frames.
    EXPECT_TRUE(app.RunUntil([] { return Time::TimeSinceStart() >= 3.0 - 1e-6; }, 100, 0.25f));
    EXPECT_NEAR(Time::TimeSinceStart(), 3.0, 1e-5);
    // The condition stays false, so the limit of 5 frames ends the run at frame 29.
    EXPECT_FALSE(app.RunUntil([] { return false; }, 5, 0.25f));
    EXPECT_EQ(Time::FrameCount(), 29);

    FrameLoop::Current().RequestQuit();
    EXPECT_TRUE(app.QuitRequested());
    // After a quit request no further frame runs, so the count stays at 29.
    app.RunFrames(10, 0.1f);
    EXPECT_EQ(Time::FrameCount(), 29);
}

} // namespace
