/*
 * Checks that a node carried by a navigation agent stays with it while walking, moving and
 * warping. The fixture builds a scene and a mesh with a wall; each test places the node, attaches
 * the component to the mesh and only then uses the agent.
 */
#include "engine/nav/NavAgentComponent.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Node.h"
#include "engine/nav/NavTestScene.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class NavAgentComponentTest : public ::testing::Test {
protected:
    NavAgentComponentTest() {
        m_Loop.Scenes().Register("World", [](Scene&) {});
        m_Loop.Scenes().LoadScene("World");
        m_Loop.Step(0.02f);
        m_Avatar = m_Loop.Scenes().ActiveScene()->CreateNode("Avatar");
        m_Component = m_Avatar->AddComponent<NavAgentComponent>();
    }

    FrameLoop m_Loop;
    std::unique_ptr<NavMesh> m_Mesh = NavMesh::Build(test::WalledFieldWithIsland());
    Node* m_Avatar = nullptr;
    NavAgentComponent* m_Component = nullptr;
};

TEST_F(NavAgentComponentTest, NodeFollowsTheAgentAroundTheWall) {
    // Build returns a pointer, so it is checked before the mesh is dereferenced.
    ASSERT_TRUE(m_Mesh);
    m_Avatar->SetWorldPosition({0, 0, -5});
    ASSERT_TRUE(m_Component->AttachTo(*m_Mesh));
    ASSERT_TRUE(m_Component->Agent()->SetDestination({0, 0, 5}));
    float startYaw = m_Avatar->LocalEulerAngles().y;
    // The cap of 2000 frames, 40 simulated seconds, keeps a stuck agent from looping forever. The
    // HasPath check after the loop tells arrival from running out of frames.
    for (int frame = 0; frame < 2000 && m_Component->Agent()->HasPath(); ++frame) {
        m_Loop.Step(0.02f);
        EXPECT_FALSE(test::InsideWall(m_Avatar->WorldPosition()));
        EXPECT_LT(Vec3::Distance(m_Avatar->WorldPosition(), m_Component->Agent()->Position()), 1e-4f);
    }
    EXPECT_FALSE(m_Component->Agent()->HasPath());
    EXPECT_LT(test::FlatDistance(m_Avatar->WorldPosition(), {0, 0, 5}), 0.01f);
    EXPECT_NE(m_Avatar->LocalEulerAngles().y, startYaw);
}

TEST_F(NavAgentComponentTest, MoveAndWarpCarryTheNodeButNotOffTheMesh) {
    ASSERT_TRUE(m_Mesh);
    // Without a mesh attached, a warp is refused.
    EXPECT_FALSE(m_Component->Warp({0, 0, -5}));
    m_Avatar->SetWorldPosition({-8, 0, -5});
    ASSERT_TRUE(m_Component->AttachTo(*m_Mesh));
    // Move takes an offset, not a target: -8 + 2 = -6.
    m_Component->Move({2, 0, 0});
    EXPECT_LT(test::FlatDistance(m_Avatar->WorldPosition(), {-6, 0, -5}), 1e-3f);
    // This point is off the mesh, so the warp fails and the node stays where it was.
    EXPECT_FALSE(m_Component->Warp({0, 0, 40}));
    EXPECT_LT(test::FlatDistance(m_Avatar->WorldPosition(), {-6, 0, -5}), 1e-3f);
    ASSERT_TRUE(m_Component->Warp({5, 0, 5}));
    EXPECT_LT(test::FlatDistance(m_Avatar->WorldPosition(), {5, 0, 5}), 1e-3f);
}

} // namespace
} // namespace engine
