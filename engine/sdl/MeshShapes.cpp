/*
 * Builds the vertex and index lists of simple solids in code. Flat faces come from AddQuad, curved
 * sides from AddLathe, which turns a profile given by a callback around the y axis, and caps from
 * AddDisc. Each helper appends to the geometry and offsets its indices by the vertices already
 * there, so several can build one mesh. Ring and segment counts are divisors and must be at least
 * 1.
 */
#include "engine/sdl/MeshShapes.h"

#include "engine/math/Vec3.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

namespace engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

void AddVertex(MeshGeometry& geometry, Vec3 position, Vec3 normal) {
    // White leaves the instance's tint unchanged when the mesh shader multiplies the two.
    geometry.vertices.push_back(
        GlVertex{{position.x, position.y, position.z}, {normal.x, normal.y, normal.z}, {1, 1, 1, 1}});
}

void AddQuad(MeshGeometry& geometry, Vec3 corner, Vec3 right, Vec3 up) {
    auto first = static_cast<unsigned>(geometry.vertices.size());
    // The normal and the triangles both face along right x up: right +z and up +y give -x, the
    // box's left side.
    Vec3 normal = Vec3::Cross(right, up).Normalized();
    AddVertex(geometry, corner, normal);
    AddVertex(geometry, corner + right, normal);
    AddVertex(geometry, corner + right + up, normal);
    AddVertex(geometry, corner + up, normal);
    geometry.indices.insert(geometry.indices.end(),
                            {first, first + 1, first + 2, first, first + 2, first + 3});
}

// Rings of vertices from bottom to top around the y axis; each ring's radius and height given.
template <typename RingShape>
void AddLathe(MeshGeometry& geometry, int rings, int segments, RingShape shape) {
    auto first = static_cast<unsigned>(geometry.vertices.size());
    for (int ring = 0; ring <= rings; ++ring) {
        auto [radius, height, normalY] = shape(ring);
        // One vertex more than there are segments: the last repeats the first position, so the
        // indices below need no wrap-around.
        for (int segment = 0; segment <= segments; ++segment) {
            float angle = 2.0f * Pi * static_cast<float>(segment) / static_cast<float>(segments);
            Vec3 around{std::cos(angle), 0, std::sin(angle)};
            // The outward part is what a unit normal has left beside normalY, so 0.6 leaves 0.8.
            // The max keeps rounding from putting a negative number under the root.
            Vec3 normal =
                (around * std::sqrt(std::max(0.0f, 1.0f - normalY * normalY)) + Vec3{0, normalY, 0});
            AddVertex(geometry, Vec3{around.x * radius, height, around.z * radius}, normal);
        }
    }
    auto stride = static_cast<unsigned>(segments + 1);
    for (unsigned ring = 0; ring < static_cast<unsigned>(rings); ++ring) {
        for (unsigned segment = 0; segment < static_cast<unsigned>(segments); ++segment) {
            unsigned a = first + ring * stride + segment;
            unsigned b = a + stride;
            geometry.indices.insert(geometry.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
}

void AddDisc(MeshGeometry& geometry, int segments, float height, float normalY) {
    auto centre = static_cast<unsigned>(geometry.vertices.size());
    AddVertex(geometry, {0, height, 0}, {0, normalY, 0});
    for (int segment = 0; segment <= segments; ++segment) {
        float angle = 2.0f * Pi * static_cast<float>(segment) / static_cast<float>(segments);
        AddVertex(geometry, {0.5f * std::cos(angle), height, 0.5f * std::sin(angle)}, {0, normalY, 0});
    }
    // The rim starts at centre + 1, and the last triangle ends on the repeated rim vertex, centre
    // + segments + 1.
    for (unsigned segment = 1; segment <= static_cast<unsigned>(segments); ++segment) {
        geometry.indices.insert(geometry.indices.end(), {centre, centre + segment, centre + segment + 1});
    }
}

} // namespace

MeshGeometry MeshShapes::Box() {
    MeshGeometry geometry;
    const float h = 0.5f;
    AddQuad(geometry, {-h, -h, -h}, {0, 0, 1}, {0, 1, 0}); // left
    AddQuad(geometry, {h, -h, h}, {0, 0, -1}, {0, 1, 0});  // right
    AddQuad(geometry, {h, -h, -h}, {-1, 0, 0}, {0, 1, 0}); // front (facing -z)
    AddQuad(geometry, {-h, -h, h}, {1, 0, 0}, {0, 1, 0});  // back
    AddQuad(geometry, {-h, h, -h}, {0, 0, 1}, {1, 0, 0});  // top
    AddQuad(geometry, {-h, -h, -h}, {1, 0, 0}, {0, 0, 1}); // bottom
    return geometry;
}

MeshGeometry MeshShapes::Plane() {
    MeshGeometry geometry;
    AddQuad(geometry, {-5, 0, -5}, {0, 0, 10}, {10, 0, 0});
    return geometry;
}

MeshGeometry MeshShapes::Sphere(int rings, int segments) {
    MeshGeometry geometry;
    AddLathe(geometry, rings, segments, [rings](int ring) {
        // Goes from the bottom pole to the top: of 12 rings, ring 0 has no radius at y -0.5 and
        // ring 6 has radius 0.5 at y 0.
        float polar = Pi * static_cast<float>(ring) / static_cast<float>(rings);
        return std::tuple{0.5f * std::sin(polar), -0.5f * std::cos(polar), -std::cos(polar)};
    });
    return geometry;
}

MeshGeometry MeshShapes::Cylinder(int segments) {
    MeshGeometry geometry;
    AddLathe(geometry, 1, segments, [](int ring) {
        return std::tuple{0.5f, ring == 0 ? -0.5f : 0.5f, 0.0f};
    });
    // The caps bring rim vertices of their own, as their normals run along y while the side's
    // point outwards.
    AddDisc(geometry, segments, -0.5f, -1.0f);
    AddDisc(geometry, segments, 0.5f, 1.0f);
    return geometry;
}

MeshGeometry MeshShapes::Capsule(int rings, int segments) {
    MeshGeometry geometry;
    int half = rings / 2;
    // A sphere split at its equator, the halves pushed half a unit apart.
    AddLathe(geometry, rings + 1, segments, [rings, half](int ring) {
        // The split ring is used twice: with 12 rings, rings 6 and 7 both take sphere ring 6, at y
        // -0.5 and 0.5, and the band between them is the straight side. Only an even count puts
        // the split on the equator.
        int sphereRing = ring <= half ? ring : ring - 1;
        float polar = Pi * static_cast<float>(sphereRing) / static_cast<float>(rings);
        float offset = ring <= half ? -0.5f : 0.5f;
        return std::tuple{0.5f * std::sin(polar), -0.5f * std::cos(polar) + offset, -std::cos(polar)};
    });
    return geometry;
}

} // namespace engine
