#pragma once

#include "engine/math/Vec3.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class MeshShape { Box, Sphere, Cylinder, Plane, Capsule, Cone };

// Triangles with per-vertex normals, counter-clockwise seen from outside, about the origin:
// a unit box, a sphere of diameter 1, a cylinder and a capsule of diameter 1 and height 1 and 2
// along y, a 1 by 1 plane facing up, a cone of base diameter 1 and height 1 pointing up y (horns,
// spikes, beaks).
struct Mesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<uint32_t> indices;

    static constexpr int FinestSegments = 16;

    static Mesh Build(MeshShape shape, int segments = FinestSegments);
    // The coarsest cut of a round shape (4, 6, 8, 12 or FinestSegments segments) whose outline strays from
    // the true circle by at most a pixel when the shape spans that many pixels; distant meshes then cost the
    // rasteriser a fraction of the triangles.
    static int SegmentsForDiameter(float pixels);
};

const char* MeshShapeName(MeshShape shape);
// The radius of the ball about the origin that holds the shape at unit scale.
float BoundingRadius(MeshShape shape);
std::optional<MeshShape> ParseMeshShape(std::string_view name);

} // namespace engine
