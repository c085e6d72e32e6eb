/*
 * Checks the timed calls of components: single, repeating and in steps, along with their
 * cancelling, pausing and destruction. TimerTest makes a scene with one node and one component,
 * and the tests give calls to that component and advance a FrameLoop by fixed steps. Callbacks run
 * inside those steps, so a call fires at the first frame that reaches its due time, not at the
 * exact moment. The tests record times or counts in the callbacks and compare them afterwards.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"

#include "base/Log.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Adds nothing to Component; it is there to own timed calls.
class Plain : public Component {};

// Throws in each frame it is updated in, to show that the loop survives.
class Thrower : public Component {
protected:
    void Update() override { throw std::runtime_error("boom in update"); }
};

class Counter : public Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

class TimerTest : public ::testing::Test {
protected:
    TimerTest() {
        loop.Scenes().Register("Start", [](Scene&) {});
        loop.Scenes().LoadScene("Start");
        node = loop.Scenes().ActiveScene()->CreateNode("Timers");
        component = node->AddComponent<Plain>();
    }
    // Runs until an absolute time, not for a duration: RunFor(4.0) after RunFor(2.0) adds 2
    // seconds. The half step of tolerance keeps rounding from adding a frame: near 5.9999 with
    // steps of 0.1 the loop stops, as 6 counts as reached.
    void RunFor(double seconds, float delta) {
        while (Time::TimeSinceStart() + delta * 0.5 < seconds)
            loop.Step(delta);
    }

    FrameLoop loop;
    // Both pointers lead into the scene held by loop, which owns the objects.
    Node* node;
    Plain* component;
    std::vector<double> fired;
};

struct RepeatCase {
    float delta;
    std::vector<double> expected;
};

class RepeatingTimerTest : public TimerTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatingTimerTest, FiresEveryPeriodAtTheFrameThatReachesIt) {
    // The first number is the delay before the first call, the second the period.
    component->InvokeRepeating("Tick", 2, 2, [this] { fired.push_back(Time::TimeSinceStart()); });
    RunFor(6.0, GetParam().delta);
    ASSERT_EQ(fired.size(), GetParam().expected.size());
    for (size_t i = 0; i < fired.size(); ++i)
        EXPECT_NEAR(fired[i], GetParam().expected[i], GetParam().delta * 0.5);
}

// With steps of 3 the call due at 2 fires at 3, and those due at 4 and 6 both fire at 6. Late
// calls are made up for and do not shift the later ones.
INSTANTIATE_TEST_SUITE_P(Steps, RepeatingTimerTest,
                         ::testing::Values(RepeatCase{0.5f, {2, 4, 6}}, RepeatCase{0.1f, {2, 4, 6}},
                                           RepeatCase{1.0f / 60, {2, 4, 6}}, RepeatCase{3.0f, {3, 6, 6}}),
                         [](const auto& info) { return "Step" + std::to_string(info.index); });

TEST_F(TimerTest, CancelByNameStopsOnlyThatName) {
    int heartbeats = 0;
    int checks = 0;
    component->InvokeRepeating("HeartBeat", 1, 1, [&] { ++heartbeats; });
    component->InvokeRepeating("Check", 1, 1, [&] { ++checks; });
    RunFor(2.0, 0.5f);
    component->CancelInvoke("HeartBeat");
    EXPECT_FALSE(component->IsInvoking("HeartBeat"));
    EXPECT_TRUE(component->IsInvoking("Check"));
    RunFor(4.0, 0.5f);
    // The calls at 1 and 2 had fired before the cancel. The other name goes on to 4.
    EXPECT_EQ(heartbeats, 2);
    EXPECT_EQ(checks, 4);
}

TEST_F(TimerTest, OneShotFiresOnceAndCallbacksMayReschedule) {
    int shots = 0;
    // The function refers to itself by reference, so it must outlive its calls. It fires at 1, 2
    // and 3, and the third leaves nothing scheduled.
    std::function<void()> chain = [&] {
        ++shots;
        if (shots < 3)
            component->Invoke("Chain", 1, chain);
    };
    component->Invoke("Chain", 1, chain);
    RunFor(10.0, 0.25f);
    EXPECT_EQ(shots, 3);
    EXPECT_FALSE(component->IsInvoking());
}

TEST_F(TimerTest, CancelInsideOwnCallbackStopsRepeating) {
    int ticks = 0;
    // A delay of 0 waits for the next frame: the calls come at 0.5 and 1.0, and the second cancels
    // the series from within.
    component->InvokeRepeating("Tick", 0, 1, [&] {
        if (++ticks == 2)
            component->CancelInvoke("Tick");
    });
    RunFor(10.0, 0.5f);
    EXPECT_EQ(ticks, 2);
}

TEST_F(TimerTest, StepsRunInTurnAndCancelByName) {
    std::vector<std::string> steps;
    auto at = [this, &steps](std::string what) {
        return [this, &steps, what] { steps.push_back(what + "@" + std::to_string(Time::TimeSinceStart())); };
    };
    // Each delay counts from the frame in which the step before it ran. The first fires at 0.5,
    // the next 2.5 later at 3.0, the last 2 later at 5.0.
    component->InvokeSteps("DieAni", {{0, at("die")}, {2.5f, at("outside")}, {2, at("hide")}});
    RunFor(3.0, 0.5f);
    EXPECT_TRUE(component->IsInvoking("DieAni"));
    RunFor(10.0, 0.5f);
    EXPECT_EQ(steps, (std::vector<std::string>{"die@0.500000", "outside@3.000000", "hide@5.000000"}));
    EXPECT_FALSE(component->IsInvoking("DieAni"));

    steps.clear();
    component->InvokeSteps("HitAni", {{1, at("wait")}, {1, at("hit")}});
    RunFor(11.0, 0.5f);
    // The time is 11, "wait" has run and "hit" is due at 12. Cancelling the name drops the steps
    // still to come.
    component->CancelInvoke("HitAni");
    RunFor(14.0, 0.5f);
    EXPECT_EQ(steps, (std::vector<std::string>{"wait@11.000000"}));
}

TEST_F(TimerTest, TimersPauseWhileInactive) {
    component->Invoke("Later", 2, [this] { fired.push_back(Time::TimeSinceStart()); });
    RunFor(1.0, 0.5f);
    node->SetActive(false);
    RunFor(6.0, 0.5f);
    EXPECT_TRUE(fired.empty());
    node->SetActive(true);
    RunFor(10.0, 0.5f);
    ASSERT_EQ(fired.size(), 1u);
    // One of the two seconds had passed when the node was switched off at 1. The remaining one
    // starts to run again at 6.
    EXPECT_NEAR(fired[0], 7.0, 1e-6);
}

// Timed calls fire in the frame's order of components: a call given to a later component by an
// earlier one's callback fires in the same frame, one given back to the earlier one in the next.
TEST_F(TimerTest, CallsGivenDuringTheTimedPassFireByTheOrderOfComponents) {
    auto* later = loop.Scenes().ActiveScene()->CreateNode("Later")->AddComponent<Plain>();
    int frame = 0;
    std::vector<std::string> calls;
    component->Invoke("First", 0, [&] {
        calls.push_back("first@" + std::to_string(frame));
        later->Invoke("Chained", 0, [&] {
            calls.push_back("chained@" + std::to_string(frame));
            component->Invoke("Back", 0, [&] { calls.push_back("back@" + std::to_string(frame)); });
        });
    });
    // The callbacks capture frame by reference and so record the current one. "Back" is given to a
    // component whose turn in frame 1 is over, and the third frame would show a call that fires
    // twice.
    for (frame = 1; frame <= 3; ++frame)
        loop.Step(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first@1", "chained@1", "back@2"}));
}

TEST_F(TimerTest, TimersDieWithTheirComponent) {
    int ticks = 0;
    component->InvokeRepeating("Tick", 1, 1, [&] { ++ticks; });
    RunFor(1.0, 0.5f);
    // The calls end with the component, so the count stays at the one from time 1. The pointer
    // must not be used from here on; the node lives on.
    component->Destroy();
    RunFor(5.0, 0.5f);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(node->GetComponent<Plain>(), nullptr);
}

TEST_F(TimerTest, TimeScaleSlowsTimersButNotRealtime) {
    Time::SetTimeScale(0.5f);
    component->Invoke("Later", 1, [this] { fired.push_back(Time::RealtimeSinceStartup()); });
    // At half speed a step of 0.5 moves game time by 0.25, so the delay of 1 is over after 4
    // steps, at 2 seconds of real time.
    for (int i = 0; i < 8; ++i)
        loop.Step(0.5f);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0], 2.0, 1e-6);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.25f);
}

TEST_F(TimerTest, ExceptionsInCallbacksAreLoggedAndTheLoopGoesOn) {
    CapturedLog log;
    node->AddComponent<Thrower>();
    auto* counter = loop.Scenes().ActiveScene()->CreateNode("After")->AddComponent<Counter>();
    component->Invoke("Fails", 0.5f, [] { throw std::runtime_error("timer went wrong"); });
    loop.Step(0.5f);
    loop.Step(0.5f);
    // The counter sits on a node after the one that throws, so two updates prove that both frames
    // ran to the end.
    EXPECT_EQ(counter->updates, 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "boom in update"), 2);
    // A single call that throws is still used up and does not fire again in the second frame.
    EXPECT_EQ(log.Count(LogLevel::Error, "timer went wrong"), 1);
    // The log also names the node the failing component belongs to.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Timers"));
}

} // namespace
