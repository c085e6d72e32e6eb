/*
 * Turns box colliders in a live scene into navigation input and a baked mesh, and casts rays
 * against the same boxes. The fixture loads a scene through the frame loop and hangs a walkable
 * floor and a plain wall under one root node. Collect and Bake start from that root, while the
 * raycasts name no scene and find the boxes through their colliders.
 */
#include "engine/nav/SceneNavMesh.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

// A 20 x 20 floor at height 1 with a wall across it, open only near x = 18.
class SceneNavMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Loop.Scenes().Register("World", [](Scene&) {});
        m_Loop.Scenes().LoadScene("World");
        m_Root = m_Loop.Scenes().ActiveScene()->CreateNode("Terrain");
        // Centre 0.5 and height 1 put the floor's top at y = 1. The wall below spans x 0 to 16, y
        // 1 to 3 and z 9.5 to 10.5, leaving the gap from 16 to 20.
        Node* ground = AddBox("Ground", {10, 0.5f, 10}, {20, 1, 20});
        ground->GetComponent<BoxCollider>()->SetWalkable(true);
        AddBox("Wall", {8, 2, 10}, {16, 2, 1});
    }

    // The node's scale carries the box's size; the collider itself is left at its defaults, so it
    // counts as an obstacle until SetWalkable is called.
    Node* AddBox(const std::string& name, Vec3 center, Vec3 size) {
        Node* node = m_Root->CreateChild(name);
        node->SetLocalPosition(center);
        node->SetLocalScale(size);
        node->AddComponent<BoxCollider>();
        return node;
    }

    FrameLoop m_Loop;
    Node* m_Root = nullptr;
};

TEST_F(SceneNavMeshTest, WalkableTopsAreGroundAndOtherBoxesAreCutOut) {
    NavMeshInput input = SceneNavMesh::Collect(*m_Root);
    // Six indices are two triangles, the one walkable top; the wall's top adds none.
    ASSERT_EQ(input.triangles.size(), 6u);
    EXPECT_FLOAT_EQ(input.vertices[0].y, 1.0f);
    ASSERT_EQ(input.obstacles.size(), 1u);
    EXPECT_FLOAT_EQ(input.obstacles[0].min.x, 0);
    EXPECT_FLOAT_EQ(input.obstacles[0].max.x, 16);

    std::unique_ptr<NavMesh> mesh = SceneNavMesh::Bake(*m_Root);
    ASSERT_NE(mesh, nullptr);
    // The small reach keeps the search within the wall, whose faces are 0.5 away in z; a wide one
    // could find the floor beside it.
    EXPECT_FALSE(mesh->NearestLocation({8, 1, 10}, {0.2f, 1, 0.2f}).has_value());
    // From one side of the wall to the other the path goes round by the opening.
    NavAgent agent(*mesh);
    ASSERT_TRUE(agent.Warp({4, 1, 5}));
    ASSERT_TRUE(agent.SetDestination({4, 1, 15}));
    // Straight across is 10; round the wall's end at x = 16 it is about 12.8 + 1 + 12.8.
    EXPECT_GT(agent.RemainingDistance(), 20);
    bool throughOpening = false;
    for (Vec3 corner : agent.RemainingCorners())
        throughOpening = throughOpening || corner.x > 16;
    EXPECT_TRUE(throughOpening);
}

TEST_F(SceneNavMeshTest, ARayMeetsTheNearestBoxAndMissesWhatIsBehindOrBeyondItsReach) {
    std::optional<RaycastHit> hit = Physics::Raycast({8, 2, 2}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->node->Name(), "Wall");
    // From z = 2 to the wall's near face at 9.5 is 7.5, so the reach of 7 below falls just short.
    EXPECT_NEAR(hit->distance, 7.5f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({8, 2, 2}, {0, 0, 1}, 7).has_value());
    // The wall starts at z = 9.5, so straight down from z = 5 there is only the floor; the upward
    // ray has it behind.
    EXPECT_EQ(Physics::Raycast({5, 5, 5}, {0, -1, 0}, 100)->node->Name(), "Ground");
    EXPECT_FALSE(Physics::Raycast({5, 5, 5}, {0, 1, 0}, 100).has_value());
}

} // namespace
} // namespace engine
