#pragma once

#include "engine/nav/NavMeshInput.h"

#include <cmath>

namespace engine::test {

// A 20 x 20 field around the origin cut by a wall from x -6 to 6, z -1 to 1, and an island
// from x 30 to 34 that no path reaches.
inline NavMeshInput WalledFieldWithIsland() {
    NavMeshInput input;
    input.AddGroundRectangle(-10, -10, 10, 10);
    input.AddGroundRectangle(30, -2, 34, 2);
    input.obstacles.push_back({{-6, -1, -1}, {6, 3, 1}});
    return input;
}

// Recast puts the surface on top of the voxel the ground falls in, a cell height above it.
inline float FlatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

inline bool InsideWall(Vec3 p) {
    return std::abs(p.x) < 6.0f && std::abs(p.z) < 1.0f;
}

inline bool OnField(Vec3 p) {
    return std::abs(p.x) <= 10.0f && std::abs(p.z) <= 10.0f && std::abs(p.y) < 0.2f;
}

} // namespace engine::test
