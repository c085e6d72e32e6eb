#pragma once

#include "engine/sdl/GlMesh.h"

#include <vector>

namespace engine {

struct MeshGeometry {
    std::vector<GlVertex> vertices;
    std::vector<unsigned> indices;
};

// Unit shapes around the origin, white, with normals for lighting: a 1 x 1 x 1 box, a sphere and a
// cylinder of diameter 1 and height 1 (capsule 2), a 10 x 10 plane facing up.
struct MeshShapes {
    static MeshGeometry Box();
    static MeshGeometry Plane();
    static MeshGeometry Sphere(int rings = 12, int segments = 16);
    static MeshGeometry Cylinder(int segments = 16);
    static MeshGeometry Capsule(int rings = 12, int segments = 16);
};

} // namespace engine
