/*
 * Checks how the animator moves between states and poses a model's parts, and when a particle
 * effect emits and dies out. The fixture builds a scene with a model, its body and an animator,
 * and Run steps the frame loop by a fixed delta, so time in these tests is simulated. Triggers act
 * at once, while poses and state endings need steps, or a direct call to Advance.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/FrameLoop.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace engine;

namespace {

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() {
        loop.Scenes().Register("Start", [](Scene&) {});
        loop.Scenes().LoadScene("Start");
        model = loop.Scenes().ActiveScene()->CreateNode("Model");
        body = model->CreateChild("Body");
        // A rest position away from zero shows whether clips add to the rest pose or overwrite it:
        // a body at rest must stay near y = 1.
        body->SetLocalPosition({0, 1, 0});
        animator = model->AddComponent<Animator>();
    }
    void Run(float seconds, float delta = 1.0f / 60) {
        // Adding 0.5 rounds to the nearest frame count. A quotient such as 14.9999 for 0.25 s at
        // 60 frames would otherwise be cut to 14.
        for (int i = 0, frames = static_cast<int>(seconds / delta + 0.5f); i < frames; ++i)
            loop.Step(delta);
    }

    FrameLoop loop;
    Node* model;
    Node* body;
    Animator* animator;
};

// Watches an attack the way a battle does: a repeating check every 0.12 s.
class AttackWatcher : public Component {
public:
    explicit AttackWatcher(Animator* animator) : m_Animator(animator) {}
    bool blowLanded = false;
    bool finished = false;

    void Attack() {
        m_Animator->SetTrigger("AttTrigger");
        // The check sees the clip at 0.12 s intervals, so finished becomes true only if one check
        // finds the attack still current at 0.99 or later.
        InvokeRepeating("CheckAttFrame", 0, 0.12f, [this] {
            float t = m_Animator->NormalizedTime();
            if (m_Animator->IsName("attack") && t >= 0.5f)
                blowLanded = true;
            if (m_Animator->IsName("attack") && t >= 0.99f) {
                finished = true;
                // Ends the repeating check from inside its own callback, so the idle trigger is
                // set once for each attack.
                CancelInvoke("CheckAttFrame");
                m_Animator->SetTrigger("IdleTrigger");
            }
        });
    }

private:
    Animator* m_Animator;
};

TEST_F(AnimationTest, TriggersStartStatesAndNonLoopingOnesReturnToIdle) {
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    animator->SetTrigger("HitTrigger");
    EXPECT_EQ(animator->CurrentStateName(), "hit");
    Run(0.25f);
    // Half way after 0.25 s means the hit lasts about 0.5 s; the further 0.5 s run below goes past
    // its end and back to idle.
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 0.02f);
    Run(0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "idle");

    animator->SetTrigger("RunTrigger");
    Run(1.0f);
    animator->SetTrigger("RunTrigger");
    EXPECT_EQ(animator->CurrentStateName(), "run");
    // A looping state counts on past 1, and the value shows that the second RunTrigger did not
    // restart the run.
    EXPECT_GT(animator->NormalizedTime(), 1.0f);

    animator->SetTrigger("NoSuchTrigger");
    EXPECT_EQ(animator->CurrentStateName(), "run");
    animator->SetTrigger("DieTrigger");
    Run(5.0f);
    // Dying does not loop either, yet it holds its state instead of returning to idle.
    EXPECT_EQ(animator->CurrentStateName(), "die");
}

TEST_F(AnimationTest, AttackCheckEvery012SecondsSeesTheBlowAndTheEnd) {
    auto* watcher = model->AddComponent<AttackWatcher>(animator);
    watcher->Attack();
    Run(2.0f);
    EXPECT_TRUE(watcher->blowLanded);
    EXPECT_TRUE(watcher->finished);
    EXPECT_EQ(animator->CurrentStateName(), "idle");
}

TEST_F(AnimationTest, ClipsPoseTheBodyAroundItsRest) {
    animator->SetTrigger("AttTrigger");
    Run(0.5f);
    EXPECT_GT(body->LocalPosition().z, 0.5f);
    EXPECT_NEAR(body->LocalPosition().y, 1, 1e-4);
    animator->SetTrigger("DieTrigger");
    Run(2.0f);
    EXPECT_NEAR(body->LocalEulerAngles().z, 90, 1e-3);
    animator->SetTrigger("IdleTrigger");
    Run(0.1f);
    EXPECT_NEAR(body->LocalPosition().z, 0, 1e-4);
    EXPECT_NEAR(body->LocalPosition().y, 1, 0.05f);
}

// The animator keeps the parts it poses; one that is replaced is found again by its path.
TEST_F(AnimationTest, ABodyOrLimbThatIsReplacedIsPosedInItsPlace) {
    std::unique_ptr<Node> built = Node::Create("Runner");
    Node* runnerBody = built->CreateChild("Body");
    Node* leg = runnerBody->CreateChild("Leg");
    auto* runner = built->AddComponent<Animator>();
    runner->LoadSettings({{"limbs", {{{"path", "Body/Leg"}, {"angle", 30}}}}});
    // Ownership moves into the scene, but the node stays the same object, so the pointers taken
    // while building remain usable.
    Node* placed = loop.Scenes().ActiveScene()->Add(std::move(built));
    runner->SetTrigger("RunTrigger");
    Run(0.15f);
    EXPECT_NEAR(leg->LocalEulerAngles().x, 30, 0.5f);

    runnerBody->Destroy();
    // Steps the animator while the body is missing, before a replacement exists under the same
    // path.
    Run(0.1f);
    Node* newBody = placed->CreateChild("Body");
    Node* newLeg = newBody->CreateChild("Leg");
    Run(0.15f);
    EXPECT_GT(newBody->LocalPosition().y, 0.01f);
    // A fresh leg starts unrotated, so more than one degree is enough to show that it is being
    // posed.
    EXPECT_GT(std::fabs(newLeg->LocalEulerAngles().x), 1);
}

// A model may move its blow; the strike then peaks at that moment and no other.
TEST_F(AnimationTest, TheAttackPeaksAtTheBlowTimeItsSettingsMark) {
    animator->LoadSettings({{"blowTimes", {{"attack", 0.3f}}}, {"motion", {{"reach", 1.0f}}}});
    ASSERT_FLOAT_EQ(animator->Controller().Find("attack")->blowTime, 0.3f);
    float farthest = -1, peakAt = -1;
    for (int step = 0; step <= 100; ++step) {
        // Play restarts the attack for each sample, so the advances do not add up: step 30 is 0.3
        // from the start, not the sum of the steps before it.
        animator->Play("attack");
        animator->Advance(static_cast<float>(step) / 100);
        if (body->LocalPosition().z > farthest) {
            farthest = body->LocalPosition().z;
            peakAt = static_cast<float>(step) / 100;
        }
    }
    EXPECT_NEAR(peakAt, 0.3f, 1e-4f);
    EXPECT_NEAR(farthest, 1.0f, 1e-4f);
    nlohmann::json saved;
    animator->SaveSettings(saved);
    EXPECT_FLOAT_EQ(saved["blowTimes"]["attack"].get<float>(), 0.3f);
    // A state that the settings do not mention keeps its blow time of 0.5, and it is saved as
    // well.
    EXPECT_FLOAT_EQ(saved["blowTimes"]["special attack"].get<float>(), 0.5f);
}

TEST_F(AnimationTest, ParticleEffectEmitsInItsWindowAndLivesOnForTheLifetime) {
    auto* effect = model->AddComponent<ParticleEffect>();
    effect->SetDelay(0.5f);
    effect->SetDuration(1.0f);
    effect->SetLifetime(0.5f);
    effect->Play();
    struct Sample {
        float at;
        bool emitting;
        bool alive;
    };
    float elapsed = 0;
    // Emission runs from 0.5 s, the delay, to 1.5 s, and the last particle lives until 2.0 s. The
    // samples fall before, inside and after emission, then after the end.
    for (Sample sample : {Sample{0.25f, false, true}, Sample{0.75f, true, true}, Sample{1.75f, false, true},
                          Sample{2.25f, false, false}}) {
        // The sample times count from Play, so only the difference from the previous sample is
        // run.
        Run(sample.at - elapsed, 0.05f);
        elapsed = sample.at;
        EXPECT_EQ(effect->IsEmitting(), sample.emitting) << sample.at;
        EXPECT_EQ(effect->IsAlive(), sample.alive) << sample.at;
    }
    EXPECT_FALSE(effect->IsPlaying());

    effect->SetLooping(true);
    effect->Play();
    Run(10.0f, 0.1f);
    EXPECT_TRUE(effect->IsEmitting());
    effect->Stop();
    // Stop ends emission, but particles live 0.5 s more: alive after 0.25 s, gone after 0.75 s.
    Run(0.25f, 0.05f);
    EXPECT_FALSE(effect->IsEmitting());
    EXPECT_TRUE(effect->IsAlive());
    Run(0.5f, 0.05f);
    EXPECT_FALSE(effect->IsAlive());
}

} // namespace
