/*
 * Checks easing curves and tweens against values worked out by hand. The curve tests call Evaluate
 * directly; the others share a fixture that owns a frame loop, one loaded scene and one node. They
 * start tweens, advance time by stepping the loop in fixed frames, then read the node, the
 * captured values or the number of playing tweens. Results therefore depend on simulated seconds,
 * not on the speed of the machine.
 */
#include "engine/anim/TweenManager.h"
#include "engine/anim/Tweens.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    // The scene must be loaded before ActiveScene can be asked to create the node.
    TweenTest() {
        loop.Scenes().Register("Start", [](Scene&) {});
        loop.Scenes().LoadScene("Start");
        node = loop.Scenes().ActiveScene()->CreateNode("Mover");
    }
    // Rounds to the nearest frame count: 0.5 / 0.1 + 0.5 is about 5.5, which gives 5. Without the
    // added 0.5, a quotient just below a whole number would lose a frame.
    void Run(float seconds, float delta = 0.1f) {
        for (int i = 0, frames = static_cast<int>(seconds / delta + 0.5f); i < frames; ++i)
            loop.Step(delta);
    }

    FrameLoop loop;
    Node* node;
};

// Listed by hand, so a new Ease has its end points checked only once it is added here.
constexpr Ease kAllEases[] = {Ease::Linear,    Ease::InSine,     Ease::OutSine,    Ease::InOutSine,
                              Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,  Ease::InCubic,
                              Ease::OutCubic,  Ease::InOutCubic, Ease::InBack,     Ease::OutBack,
                              Ease::InOutBack, Ease::OutBounce,  Ease::OutElastic, Ease::InExpo};

// A bare 2^(10t - 10) would give about 0.001 at zero, outside this tolerance, so InExpo needs its
// start pinned.
TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (Ease ease : kAllEases) {
        EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-5) << static_cast<int>(ease);
        EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-5) << static_cast<int>(ease);
    }
}

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class EaseCases : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCases, KnownPoints) {
    EXPECT_NEAR(Evaluate(GetParam().ease, GetParam().t), GetParam().expected, 1e-4);
}

// InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and InExpo at 0.9 is 2^-1 = 0.5. OutBack passes 1
// before it settles, while Linear at 2 is held at 1.
INSTANTIATE_TEST_SUITE_P(
    Points, EaseCases,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{Ease::InCubic, 0.5f, 0.125f}, EaseCase{Ease::InOutSine, 0.5f, 0.5f},
                      EaseCase{Ease::OutBounce, 0.5f, 0.765625f}, EaseCase{Ease::OutBack, 0.6f, 1.09935f},
                      EaseCase{Ease::InExpo, 0.5f, 0.03125f}, EaseCase{Ease::InExpo, 0.9f, 0.5f},
                      EaseCase{Ease::Linear, 2.0f, 1.0f}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(TweenTest, MoveReachesItsEndExactlyAndCompletesOnce) {
    node->SetLocalPosition({1, 0, 0});
    int completions = 0;
    Tweens::LocalMove(node, {5, 2, 0}, 1.0f)->SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Run(0.5f);
    EXPECT_NEAR(node->LocalPosition().x, 3, 1e-4);
    EXPECT_NEAR(node->LocalPosition().y, 1, 1e-4);
    // Runs 0.5 s past the end, so an overshoot or a second completion would show.
    Run(1.0f);
    EXPECT_EQ(node->LocalPosition(), (Vec3{5, 2, 0}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenManager::Current().PlayingCount(), 0);
}

TEST_F(TweenTest, EasedValueFollowsTheCurveAfterItsDelay) {
    float value = -1;
    Tweens::Value(10, 20, 1.0f, [&](float v) { value = v; })->SetEase(Ease::InQuad).SetDelay(0.5f);
    Run(0.4f);
    EXPECT_FLOAT_EQ(value, -1);
    // At 1.0 s in total the 0.5 s delay leaves the tween half done: 0.5 squared is 0.25, hence
    // 12.5.
    Run(0.6f);
    EXPECT_NEAR(value, 10 + 10 * 0.25f, 1e-3);
}

TEST_F(TweenTest, SequenceRunsAppendJoinIntervalAndCallbackInOrder) {
    std::vector<std::string> events;
    // The first move fills 0 to 1 s with the scale joined at its start, the interval lasts to 1.5
    // s, where the callback fires, and the last move ends at 2.5 s. The nested tweens are not
    // counted as playing on their own.
    auto sequence = Tweens::MakeSequence();
    sequence->Append(Tweens::LocalMove(node, {2, 0, 0}, 1.0f))
        .Join(Tweens::Scale(node, {3, 3, 3}, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback([&] { events.push_back("shown at " + std::to_string(Time::TimeSinceStart())); })
        .Append(Tweens::LocalMove(node, {2, 4, 0}, 1.0f));
    sequence->OnComplete([&] { events.push_back("done"); });
    EXPECT_FLOAT_EQ(sequence->Duration(), 2.5f);
    EXPECT_EQ(TweenManager::Current().PlayingCount(), 1);

    Run(0.5f);
    EXPECT_EQ(node->LocalScale(), (Vec3{3, 3, 3}));
    Run(1.0f);
    EXPECT_NEAR(node->LocalPosition().x, 2, 1e-5);
    EXPECT_NEAR(node->LocalPosition().y, 0, 1e-4);
    ASSERT_EQ(events.size(), 1u);
    Run(1.0f);
    EXPECT_EQ(node->LocalPosition(), (Vec3{2, 4, 0}));
    EXPECT_EQ(events.back(), "done");
    EXPECT_EQ(events.size(), 2u);
    // The prefix "shown at " is 9 characters long, so the rest parses as the time.
    EXPECT_NEAR(std::stof(events[0].substr(9)), 1.5f, 1e-3);
}

TEST_F(TweenTest, YoyoLoopsReturnAndInfiniteLoopsRunUntilKilledByTarget) {
    Tweens::LocalMove(node, {4, 0, 0}, 1.0f)->SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    // One second out and half a second back leaves x at 4 * 0.5 = 2.
    Run(1.5f);
    EXPECT_NEAR(node->LocalPosition().x, 2, 1e-4);
    Run(1.0f);
    EXPECT_EQ(node->LocalPosition(), (Vec3{0, 0, 0}));

    Node* spinner = loop.Scenes().ActiveScene()->CreateNode("Spinner");
    Tweens::Rotate(spinner, {0, 360, 0}, 1.0f)->SetEase(Ease::Linear).SetLoops(Tween::kInfinite);
    // Ten full turns and a quarter: 0.25 * 360 = 90 degrees.
    Run(10.25f, 0.25f);
    EXPECT_NEAR(spinner->LocalEulerAngles().y, 90, 1e-2);
    EXPECT_EQ(Tweens::Kill(spinner), 1);
    Run(0.5f);
    EXPECT_NEAR(spinner->LocalEulerAngles().y, 90, 1e-2);
    EXPECT_EQ(TweenManager::Current().PlayingCount(), 0);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    float scaled = 0;
    float unscaled = 0;
    Tweens::Value(0, 1, 1.0f, [&](float v) { scaled = v; })->SetEase(Ease::Linear);
    Tweens::Value(0, 1, 1.0f, [&](float v) { unscaled = v; })->SetEase(Ease::Linear).SetUnscaled(true);
    Time::SetTimeScale(0);
    Run(0.5f);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4);
}

TEST_F(TweenTest, KillByIdCanCompleteAndGoneTargetsStopQuietly) {
    Tweens::LocalMove(node, {9, 0, 0}, 5.0f)->SetId("slide");
    Run(0.1f);
    // Passing true moves the node to its end value before the tween is dropped; the second kill
    // finds nothing left.
    EXPECT_EQ(Tweens::KillById("slide", true), 1);
    EXPECT_EQ(node->LocalPosition(), (Vec3{9, 0, 0}));
    EXPECT_EQ(Tweens::KillById("slide"), 0);

    Node* doomed = loop.Scenes().ActiveScene()->CreateNode("Doomed");
    bool completed = false;
    Tweens::Scale(doomed, {2, 2, 2}, 1.0f)->OnComplete([&] { completed = true; });
    Run(0.2f);
    // The tween ends with its target, without calling OnComplete.
    doomed->Destroy();
    Run(2.0f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(TweenManager::Current().PlayingCount(), 0);
}

} // namespace
