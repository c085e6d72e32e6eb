#pragma once

#include "engine/math/Vec3.h"

#include <vector>

namespace engine {

// An axis-aligned box that the agent cannot stand in: walls, rocks, houses.
struct NavBox {
    Vec3 min;
    Vec3 max;
};

// The agent the mesh is built for and the resolution of the build, in world units.
struct NavMeshSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float maxSlopeDegrees = 45.0f;
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
};

// Ground as a triangle soup (three indices per triangle, counter-clockwise seen from above) plus
// the obstacles standing on it.
struct NavMeshInput {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    std::vector<NavBox> obstacles;
    NavMeshSettings settings;

    // Two triangles covering the rectangle between the corners at height y.
    void AddGroundRectangle(float minX, float minZ, float maxX, float maxZ, float y = 0.0f);
};

} // namespace engine
