/*
 * Checks mesh building and path queries without an agent. Points are first snapped to the mesh
 * with NearestLocation, which gives nothing when no ground is near, and the resulting locations go
 * to FindPath, which returns corner points or nothing. The last test feeds Build with inputs that
 * leave no usable ground and expects both a null mesh and a logged error.
 */
#include "engine/nav/NavMesh.h"
#include "base/Log.h"
#include "engine/nav/NavTestScene.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Adds up the straight pieces between neighbouring corners; an empty or one-corner path has length
// 0.
float PathLength(const std::vector<Vec3>& corners) {
    float length = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) {
        length += Vec3::Distance(corners[i - 1], corners[i]);
    }
    return length;
}

TEST(NavMeshTest, PathGoesAroundTheWall) {
    std::unique_ptr<NavMesh> mesh = NavMesh::Build(test::WalledFieldWithIsland());
    ASSERT_TRUE(mesh);
    std::optional<NavLocation> start = mesh->NearestLocation({0, 0, -5});
    std::optional<NavLocation> end = mesh->NearestLocation({0, 0, 5});
    ASSERT_TRUE(start && end);

    std::optional<std::vector<Vec3>> corners = mesh->FindPath(*start, *end);
    ASSERT_TRUE(corners);
    ASSERT_GE(corners->size(), 3u);
    EXPECT_LT(test::FlatDistance(corners->front(), {0, 0, -5}), 0.01f);
    EXPECT_LT(test::FlatDistance(corners->back(), {0, 0, 5}), 0.01f);
    EXPECT_GT(PathLength(*corners), 16.0f);
    for (size_t i = 1; i < corners->size(); ++i) {
        // Sampling along each piece catches one that cuts through the wall between two corners
        // which are themselves fine.
        for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
            Vec3 p = Vec3::Lerp((*corners)[i - 1], (*corners)[i], t);
            EXPECT_FALSE(test::InsideWall(p)) << p.x << ", " << p.z;
            EXPECT_TRUE(test::OnField(p)) << p.x << ", " << p.z;
        }
    }
}

TEST(NavMeshTest, IslandHasNoPathFromTheField) {
    std::unique_ptr<NavMesh> mesh = NavMesh::Build(test::WalledFieldWithIsland());
    ASSERT_TRUE(mesh);
    std::optional<NavLocation> field = mesh->NearestLocation({0, 0, -5});
    std::optional<NavLocation> island = mesh->NearestLocation({32, 0, 0});
    // A second point on the island shows that paths do work there, so the failed one is due to the
    // gap.
    std::optional<NavLocation> islandCorner = mesh->NearestLocation({33, 0, 1});
    ASSERT_TRUE(field && island && islandCorner);
    EXPECT_FALSE(mesh->FindPath(*field, *island));
    EXPECT_TRUE(mesh->FindPath(*island, *islandCorner));
    EXPECT_FALSE(mesh->NearestLocation({50, 0, 50}));
}

TEST(NavMeshTest, InputWithNothingWalkableIsRefused) {
    NavMeshInput empty;
    NavMeshInput badIndex = test::WalledFieldWithIsland();
    // An index far past the vertices of two rectangles; Build has to refuse it rather than read
    // beyond the list.
    badIndex.triangles.back() = 99;
    NavMeshInput allBlocked;
    allBlocked.AddGroundRectangle(-5, -5, 5, 5);
    // Reaches 1 past the ground on every side, so no walkable strip is left round it.
    allBlocked.obstacles.push_back({{-6, -1, -6}, {6, 3, 6}});
    NavMeshInput steep;
    // Rises 10 over a depth of 1, about 84 degrees, too steep to walk on.
    steep.vertices = {{0, 0, 0}, {0, 10, 1}, {1, 10, 1}};
    steep.triangles = {0, 1, 2};

    for (const NavMeshInput* input : {&empty, &badIndex, &allBlocked, &steep}) {
        CapturedLog log;
        EXPECT_FALSE(NavMesh::Build(*input));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "navigation mesh"));
    }
}

} // namespace
} // namespace engine
