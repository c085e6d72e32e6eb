/*
 * Drives path-following agents over a mesh built from a walled field with a separate island, and
 * checks where they end up. A test places an agent with Warp, gives it a target with
 * SetDestination and moves time on with Update, or shifts it directly with Move. The order
 * matters, since SetDestination fails for an agent that is not yet on the mesh. The fixture owns
 * the mesh and builds a new one per test; the agents are locals of the test bodies, so they go
 * before it.
 */
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavTestScene.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class NavAgentTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, which is why the bodies dereference
    // m_Mesh unchecked.
    void SetUp() override { ASSERT_TRUE(m_Mesh); }

    // Steps until the path ends, checking every position; false if it never ends.
    bool WalkToTheEnd(NavAgent& agent) {
        // 5000 steps of 0.02 s are 100 simulated seconds; the bound turns an agent that gets stuck
        // into a false result instead of a hang.
        for (int step = 0; step < 5000 && agent.HasPath(); ++step) {
            float before = agent.RemainingDistance();
            agent.Update(0.02f);
            EXPECT_FALSE(test::InsideWall(agent.Position()));
            EXPECT_TRUE(test::OnField(agent.Position()));
            EXPECT_LE(agent.RemainingDistance(), before + 1e-3f);
        }
        return !agent.HasPath();
    }

    std::unique_ptr<NavMesh> m_Mesh = NavMesh::Build(test::WalledFieldWithIsland());
};

TEST_F(NavAgentTest, WalksAroundTheWallToTheDestination) {
    NavAgent agent(*m_Mesh);
    ASSERT_TRUE(agent.Warp({0, 0.5f, -5}));
    EXPECT_NEAR(agent.Position().y, 0.0f, 0.1f);
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    // The straight line is 10 long. Round the wall's corners (6, -1) and (6, 1) it is 7.2 + 2 +
    // 7.2 = 16.4, so more than 16 proves a detour.
    EXPECT_GT(agent.RemainingDistance(), 16.0f);
    EXPECT_GE(agent.RemainingCorners().size(), 2u);
    ASSERT_TRUE(WalkToTheEnd(agent));
    EXPECT_LT(test::FlatDistance(agent.Position(), {0, 0, 5}), 0.01f);
    EXPECT_FLOAT_EQ(agent.RemainingDistance(), 0.0f);
}

TEST_F(NavAgentTest, UnreachableDestinationGivesNoPathAndNoMovement) {
    // In turn: beside all ground, on the island with no link to the field, and 20 below the field.
    const Vec3 unreachable[] = {{50, 0, 50}, {32, 0, 0}, {0, -20, 0}};
    for (Vec3 destination : unreachable) {
        NavAgent agent(*m_Mesh);
        ASSERT_TRUE(agent.Warp({0, 0, -5}));
        Vec3 placed = agent.Position();
        EXPECT_FALSE(agent.SetDestination(destination)) << destination.x << ", " << destination.y;
        EXPECT_FALSE(agent.HasPath());
        EXPECT_FALSE(agent.Destination());
        // A whole second would show movement if the refused destination had left anything to
        // follow.
        agent.Update(1.0f);
        EXPECT_EQ(agent.Position(), placed);
    }
    // The control for the second point: from the island itself it can be reached, so the refusal
    // above comes from the gap and not from the point.
    NavAgent islander(*m_Mesh);
    ASSERT_TRUE(islander.Warp({31, 0, 0}));
    EXPECT_TRUE(islander.SetDestination({32, 0, 0}));
}

TEST_F(NavAgentTest, MoveSlidesAlongWallsAndEdgesWithoutLeavingTheMesh) {
    struct Case {
        Vec3 start;
        Vec3 offset;
        float minX, maxX, minZ, maxZ;
    };
    // The upper limits of 9.75 and -1.3 lie short of the field's edge at 10 and the wall's face at
    // -1, because the mesh ends a margin before both. In the first case the plain sum would be (2,
    // 2), beyond the wall; x is kept and z is held in front of it.
    const Case cases[] = {
        {{0, 0, -3}, {2, 0, 5}, 1.5f, 2.01f, -2.2f, -1.3f},       // into the wall: slides along it
        {{8, 0, 3}, {10, 0, 0}, 9.0f, 9.75f, 2.9f, 3.1f},         // over the east edge: stops at it
        {{0, 0, -3}, {-3, 0, -20}, -3.01f, -2.5f, -9.75f, -9.0f}, // slanting into the south edge
        {{-8, 0, -5}, {3, 0, 1}, -5.01f, -4.99f, -4.01f, -3.99f}, // open ground: the whole offset
    };
    for (const Case& c : cases) {
        NavAgent agent(*m_Mesh);
        ASSERT_TRUE(agent.Warp(c.start));
        agent.Move(c.offset);
        Vec3 p = agent.Position();
        EXPECT_TRUE(p.x >= c.minX && p.x <= c.maxX && p.z >= c.minZ && p.z <= c.maxZ) << p.x << ", " << p.z;
        EXPECT_TRUE(test::OnField(p));
        EXPECT_FALSE(test::InsideWall(p));
    }
}

TEST_F(NavAgentTest, StopHoldsResumeGoesOnResetDropsThePath) {
    NavAgent agent(*m_Mesh);
    ASSERT_TRUE(agent.Warp({0, 0, -5}));
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    agent.Update(0.5f);
    Vec3 held = agent.Position();
    // Measured before Stop, so the drop of more than 1 after Resume has to come from the last
    // Update alone.
    float remaining = agent.RemainingDistance();
    EXPECT_GT(test::FlatDistance(held, {0, 0, -5}), 1.0f);

    agent.Stop();
    agent.Update(0.5f);
    EXPECT_EQ(agent.Position(), held);
    EXPECT_TRUE(agent.HasPath());
    agent.Resume();
    agent.Update(0.5f);
    EXPECT_LT(agent.RemainingDistance(), remaining - 1.0f);

    agent.ResetPath();
    Vec3 cleared = agent.Position();
    agent.Update(0.5f);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.Position(), cleared);
}

TEST_F(NavAgentTest, FollowsAtItsSpeedAndHaltsAtTheStoppingDistance) {
    NavAgent agent(*m_Mesh);
    agent.SetSpeed(4.0f);
    agent.SetStoppingDistance(2.0f);
    ASSERT_TRUE(agent.Warp({-8, 0, -5}));
    ASSERT_TRUE(agent.SetDestination({8, 0, -5}));
    agent.Update(0.1f);
    // 4 units a second for 0.1 s is 0.4: the first step already runs at full speed, with no
    // run-up.
    EXPECT_NEAR(test::FlatDistance(agent.Position(), {-8, 0, -5}), 0.4f, 0.001f);
    ASSERT_TRUE(WalkToTheEnd(agent));
    EXPECT_NEAR(test::FlatDistance(agent.Position(), {8, 0, -5}), 2.0f, 0.01f);
}

TEST_F(NavAgentTest, TurnsTowardsItsPathAtTheTurningSpeed) {
    struct Case {
        float turningSpeed;
        float deltaTime;
        int steps;
        float expectedYaw;
    };
    // The destination lies towards -x, a yaw of -90 from the initial 0. 360 x 0.1 turns 36 degrees
    // a step, and 90 x 0.5 turns 45. Four steps of 36 or three of 45 would pass -90, so those rows
    // check that the turn stops there.
    const Case cases[] = {{360, 0.1f, 1, -36}, {360, 0.1f, 4, -90}, {90, 0.5f, 1, -45}, {90, 0.5f, 3, -90}};
    for (const Case& c : cases) {
        NavAgent agent(*m_Mesh);
        // Slow on purpose: the longest case lasts 1.5 s and covers 0.75 of the 8 units, so the
        // path neither ends nor changes direction while the agent turns.
        agent.SetSpeed(0.5f);
        agent.SetTurningSpeed(c.turningSpeed);
        ASSERT_TRUE(agent.Warp({0, 0, -5}));
        ASSERT_TRUE(agent.SetDestination({-8, 0, -5}));
        for (int i = 0; i < c.steps; ++i) {
            agent.Update(c.deltaTime);
        }
        EXPECT_NEAR(agent.Yaw(), c.expectedYaw, 0.01f) << c.turningSpeed << " x" << c.steps;
    }
}

TEST_F(NavAgentTest, WarpOffTheMeshFails) {
    NavAgent agent(*m_Mesh);
    EXPECT_FALSE(agent.Warp({0, 0, 40}));
    EXPECT_FALSE(agent.IsOnMesh());
    EXPECT_FALSE(agent.SetDestination({0, 0, -5}));
    ASSERT_TRUE(agent.Warp({0, 0, -5}));
    Vec3 placed = agent.Position();
    EXPECT_LT(test::FlatDistance(placed, {0, 0, -5}), 1e-4f);
    // A failed Warp must leave an agent that was already placed where it stands, still on the
    // mesh.
    EXPECT_FALSE(agent.Warp({100, 0, 0}));
    EXPECT_TRUE(agent.IsOnMesh());
    EXPECT_EQ(agent.Position(), placed);
}

} // namespace
} // namespace engine
