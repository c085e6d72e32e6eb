/*
 * Checks a particle effect from three sides: emission and motion over simulated frames, the
 * colour, size and birth samples asked for directly, and settings written to JSON and read back.
 * The frame tests share a fixture holding one node with one effect; each sets the effect up, calls
 * Play() and steps the loop through Run(), so time advances by the given delta. The parameterised
 * suites need no playing effect. Expected counts are rate times time, with a tolerance where a
 * frame edge may fall either way.
 */
#include "engine/anim/ParticleEffect.h"
#include "engine/core/FrameLoop.h"
#include "engine/prefab/JsonMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace engine;

namespace {

class ParticleEffectTest : public ::testing::Test {
protected:
    ParticleEffectTest() {
        // The scene needs no content of its own, but it has to be registered and loaded before
        // ActiveScene() can supply a parent for the node.
        loop.Scenes().Register("Start", [](Scene&) {});
        loop.Scenes().LoadScene("Start");
        node = loop.Scenes().ActiveScene()->CreateNode("Effect");
        effect = node->AddComponent<ParticleEffect>();
        // Tests choose their settings first and call Play() themselves, so the automatic start is
        // switched off.
        effect->SetPlayOnEnable(false);
    }
    // Steps whole frames only. Adding 0.5 rounds to the nearest count: 0.45 / 0.05 may come out a
    // hair under 9, and plain truncation would then run 8 frames and shift every later
    // expectation.
    void Run(float seconds, float delta = 0.05f) {
        for (int i = 0, frames = static_cast<int>(seconds / delta + 0.5f); i < frames; ++i)
            loop.Step(delta);
    }

    FrameLoop loop;
    // Both pointers are borrowed from the scene held by loop, so they are valid only while that
    // scene is.
    Node* node;
    ParticleEffect* effect;
};

// The emission window runs from 0.5 s to 1.5 s. The checks fall at 0.45 s (nothing yet), 0.55 s
// (burst of 10 plus 0.05 * 20 = 1), 1.0 s (10 plus 0.5 * 20 = 10) and 2.1 s (10 plus the full 20).
TEST_F(ParticleEffectTest, EmitsTheBurstAtTheStartThenTheRateForTheWindowOnly) {
    effect->SetDelay(0.5f);
    effect->SetDuration(1.0f);
    effect->SetLifetime(0.5f);
    effect->SetBurst(10);
    effect->SetRate(20);
    effect->Play();
    Run(0.45f);
    EXPECT_EQ(effect->EmittedCount(), 0);
    EXPECT_TRUE(effect->Particles().empty());
    Run(0.1f);
    EXPECT_NEAR(effect->EmittedCount(), 10 + 1, 1);
    Run(0.45f);
    EXPECT_NEAR(effect->EmittedCount(), 10 + 10, 1);
    // By 2.1 s the last particle, born no later than about 1.5 s with a life of 0.5 s, is gone
    // too, which is when the effect may report that it has finished.
    Run(1.1f);
    EXPECT_NEAR(effect->EmittedCount(), 10 + 20, 1);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(effect->Particles().empty());
}

TEST_F(ParticleEffectTest, ParticlesDieAtTheirLifetimeSoTheCountSettles) {
    effect->SetLooping(true);
    effect->SetLifetime(0.5f);
    effect->SetRate(40);
    effect->Play();
    Run(3.0f);
    // In the steady state births balance deaths, so the live count is rate times lifetime: 40 *
    // 0.5 = 20. Without the removal of old particles it would be near 120 after 3 s.
    EXPECT_NEAR(static_cast<float>(effect->Particles().size()), 40 * 0.5f, 2);
    for (const Particle& particle : effect->Particles())
        EXPECT_LT(particle.age, 0.5f);
    // Stop() ends emission but leaves living particles to finish: some remain after 0.45 s, and
    // none after 0.55 s, past the 0.5 s lifetime.
    effect->Stop();
    Run(0.45f);
    EXPECT_FALSE(effect->Particles().empty());
    Run(0.1f);
    EXPECT_TRUE(effect->Particles().empty());
    EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(ParticleEffectTest, TheCapRefusesParticlesButCountsThem) {
    effect->SetBurst(500);
    effect->SetRate(0);
    effect->SetMaxParticles(64);
    effect->Play();
    Run(0.05f);
    EXPECT_EQ(effect->Particles().size(), 64u);
    // EmittedCount() includes the 436 particles that the cap of 64 turned away.
    EXPECT_EQ(effect->EmittedCount(), 500);

    // A long stall owes billions of particles: the cap still holds, and nothing overflows.
    effect->SetLooping(true);
    effect->SetRate(1e7f);
    effect->Play();
    // 1000 s at 1e7 a second owes 1e10 particles, more than a 32-bit int can hold. A count that
    // wrapped to a negative number would fail the last check.
    effect->Advance(1000);
    EXPECT_EQ(effect->Particles().size(), 64u);
    EXPECT_GT(effect->EmittedCount(), 64);
}

TEST_F(ParticleEffectTest, ParticlesMoveAtTheirSpeedUnderGravity) {
    effect->SetShape(EmissionShape::Cone);
    // A cone of zero angle sends the particle straight up the y axis, so its height depends on
    // speed and gravity alone.
    effect->SetConeAngle(0);
    effect->SetSpeed(2);
    effect->SetGravity({0, -4, 0});
    effect->SetBurst(1);
    effect->SetRate(0);
    effect->Play();
    Run(0.5f, 0.01f);
    ASSERT_EQ(effect->Particles().size(), 1u);
    // Stepped with semi-implicit Euler: within a step's worth of 2t - 2t².
    EXPECT_NEAR(effect->Particles()[0].position.y, 2 * 0.5f - 2 * 0.25f, 0.03f);
}

// With zero speed, x could change only by following the node. The node jumps from 5 to -5 after
// the births, and particles kept in local space would show up at -5.
TEST_F(ParticleEffectTest, AWorldSpaceTrailStaysWhereItWasBornWhenTheEffectMoves) {
    node->SetLocalPosition({5, 0, 0});
    effect->SetSpeed(0);
    effect->SetBurst(3);
    effect->SetRate(0);
    effect->SetWorldSpace(true);
    effect->Play();
    Run(0.05f);
    node->SetLocalPosition({-5, 0, 0});
    Run(0.05f);
    ASSERT_EQ(effect->Particles().size(), 3u);
    for (const Particle& particle : effect->Particles())
        EXPECT_FLOAT_EQ(particle.position.x, 5);
}

struct OverLifeCase {
    Ease ease;
    float fraction;
    float expected; // the share of the way from start to end
};

class OverLifeCases : public ::testing::TestWithParam<OverLifeCase> {};

// The loop is never stepped here: ColorAt() and SizeAt() answer for any age given. The end values
// are chosen so that each channel reads as the share or its complement, and size grows by exactly
// 1, making it 0.5 + share.
TEST_P(OverLifeCases, ColourAndSizeFollowTheCurve) {
    FrameLoop loop;
    loop.Scenes().Register("Start", [](Scene&) {});
    loop.Scenes().LoadScene("Start");
    auto* effect = loop.Scenes().ActiveScene()->CreateNode("Effect")->AddComponent<ParticleEffect>();
    effect->SetLifetime(2);
    effect->SetStartColor({1, 0, 0, 1});
    effect->SetEndColor({0, 0, 1, 0});
    effect->SetStartSize(0.5f);
    effect->SetEndSize(1.5f);
    effect->SetOverLife(GetParam().ease);
    float age = GetParam().fraction * 2;
    float share = GetParam().expected;
    Color color = effect->ColorAt(age);
    EXPECT_NEAR(color.r, 1 - share, 1e-4);
    EXPECT_NEAR(color.g, 0, 1e-4);
    EXPECT_NEAR(color.b, share, 1e-4);
    EXPECT_NEAR(color.a, 1 - share, 1e-4);
    EXPECT_NEAR(effect->SizeAt(age), 0.5f + share, 1e-4);
}

// InExpo at the midpoint is 2^(10 * 0.5 - 10) = 0.03125. The same formula gives about 0.001 at 0,
// outside the 1e-4 tolerance, so that case demands an exact start. Cases are named by index
// because test names allow no decimal points.
INSTANTIATE_TEST_SUITE_P(Curves, OverLifeCases,
                         ::testing::Values(OverLifeCase{Ease::Linear, 0, 0},
                                           OverLifeCase{Ease::Linear, 0.25f, 0.25f},
                                           OverLifeCase{Ease::Linear, 1, 1}, OverLifeCase{Ease::InExpo, 0, 0},
                                           OverLifeCase{Ease::InExpo, 0.5f, 0.03125f},
                                           OverLifeCase{Ease::InExpo, 1, 1},
                                           OverLifeCase{Ease::InQuad, 0.5f, 0.25f}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

struct ShapeCase {
    EmissionShape shape;
    const char* name;
};

class EmissionShapeCases : public ::testing::TestWithParam<ShapeCase> {};

// Draws 300 samples per shape and holds each to the bounds of that shape; directions must be unit
// length for all of them.
TEST_P(EmissionShapeCases, BirthsAndDirectionsStayInsideTheShape) {
    constexpr float radius = 0.8f;
    constexpr float coneAngle = 30;
    ParticleRandom random(7);
    Vec3 firstDirection{};
    float spread = 0;
    for (int i = 0; i < 300; ++i) {
        EmissionSample sample = SampleEmission(GetParam().shape, radius, coneAngle, random);
        EXPECT_NEAR(sample.direction.Length(), 1, 1e-4);
        float distance = sample.position.Length();
        switch (GetParam().shape) {
        case EmissionShape::Point:
            EXPECT_EQ(sample.position, Vec3::Zero());
            break;
        case EmissionShape::Sphere:
            EXPECT_LE(distance, radius + 1e-4);
            break;
        case EmissionShape::Cone: {
            EXPECT_NEAR(sample.position.y, 0, 1e-6);
            EXPECT_LE(distance, radius + 1e-4);
            // Rounding can push y slightly past 1, where acos returns NaN and the comparison would
            // fail, hence the clamp.
            float fromAxis =
                std::acos(std::clamp(sample.direction.y, -1.0f, 1.0f)) * 180 / std::numbers::pi_v<float>;
            EXPECT_LE(fromAxis, coneAngle + 1e-2);
            break;
        }
        case EmissionShape::Ring:
            EXPECT_NEAR(distance, radius, 1e-4);
            EXPECT_NEAR(sample.position.y, 0, 1e-6);
            EXPECT_NEAR(sample.direction.y, 0, 1e-6);
            break;
        }
        if (i == 0)
            firstDirection = sample.direction;
        // Guards against a sampler that stays in bounds by repeating one direction. The 30 degree
        // cone is the tightest shape: from its axis to its rim the distance is 2 * sin(15°), about
        // 0.52, so 0.3 is within reach.
        spread = std::max(spread, Vec3::Distance(sample.direction, firstDirection));
    }
    EXPECT_GT(spread, 0.3f) << "every particle flew the same way";
    EXPECT_EQ(ParseEmissionShape(GetParam().name), GetParam().shape);
}

INSTANTIATE_TEST_SUITE_P(Shapes, EmissionShapeCases,
                         ::testing::Values(ShapeCase{EmissionShape::Point, "Point"},
                                           ShapeCase{EmissionShape::Sphere, "Sphere"},
                                           ShapeCase{EmissionShape::Cone, "Cone"},
                                           ShapeCase{EmissionShape::Ring, "Ring"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleEffectTest, ThePrefabSettingsRoundTrip) {
    nlohmann::json settings = {{"shape", "Ring"},      {"radius", 1.5},        {"blend", "Alpha"},
                               {"overLife", "InExpo"}, {"color", "#FF8000FF"}, {"burst", 12},
                               {"gravity", {0, 2, 0}}, {"worldSpace", true}};
    effect->LoadSettings(settings);
    EXPECT_EQ(effect->Shape(), EmissionShape::Ring);
    EXPECT_EQ(effect->Blend(), ParticleBlend::Alpha);
    EXPECT_EQ(effect->OverLife(), Ease::InExpo);
    EXPECT_EQ(effect->EndColor(), effect->StartColor()) << "no end colour keeps the start";
    // Comparing two saves shows that loading loses nothing that saving writes. A setting missing
    // from both would go unnoticed, so several values are also checked one by one.
    nlohmann::json saved;
    effect->SaveSettings(saved);
    ParticleEffect copy;
    copy.LoadSettings(saved);
    nlohmann::json again;
    copy.SaveSettings(again);
    EXPECT_EQ(saved, again);
    EXPECT_EQ(copy.Burst(), 12);
    EXPECT_EQ(copy.Gravity(), (Vec3{0, 2, 0}));
    EXPECT_TRUE(copy.WorldSpace());
}

} // namespace
