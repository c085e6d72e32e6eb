/*
 * Builds simple solids and a plane as flat lists of positions, normals and triangle indices.
 * Mesh::Build picks the shape: flat faces go through Quad, while round ones trace a profile of
 * rings that Revolve sweeps about the y axis, and the cylinder and cone then append flat discs.
 * Each part brings its own vertices, because an edge where the normal jumps needs the same
 * position more than once, and its indices start from the vertex count at that moment. Beside this
 * stand the choice of a segment count from size on screen, the bounding radii and the shape names.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
// The order must follow MeshShape, since the name functions below convert by index. MeshRenderer
// also stores these words in its settings, so renaming one stops saved shapes from being
// recognised.
constexpr const char* kShapeNames[] = {"Box", "Sphere", "Cylinder", "Plane", "Capsule", "Cone"};

void Quad(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    // Taken before the corners are pushed, so it is the index of a. With 8 vertices already
    // present the triangles are 8, 9, 10 and 8, 10, 11, which face the normal only if the caller
    // passes the corners counter-clockwise seen from that side.
    auto base = static_cast<uint32_t>(mesh.positions.size());
    for (Vec3 p : {a, b, c, d}) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(normal);
    }
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

Mesh Box() {
    Mesh mesh;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            auto at = [&](float u, float v) {
                std::array<float, 3> p{};
                p[axis] = side * h;
                // The two free axes follow in cyclic order, so u cross v points along the positive
                // axis: for axis 1, u runs along z and v along x.
                p[(axis + 1) % 3] = u * h;
                p[(axis + 2) % 3] = v * h;
                return Vec3{p[0], p[1], p[2]};
            };
            std::array<float, 3> n{};
            n[axis] = side;
            Vec3 normal{n[0], n[1], n[2]};
            // Seen from the negative side the same corner order would run clockwise, so the other
            // branch reverses it.
            if (side > 0)
                Quad(mesh, at(-1, -1), at(1, -1), at(1, 1), at(-1, 1), normal);
            else
                Quad(mesh, at(-1, -1), at(-1, 1), at(1, 1), at(1, -1), normal);
        }
    return mesh;
}

// A surface of revolution about y from a profile of (radius, height) rings, bottom to top.
Mesh Revolve(const std::vector<std::pair<float, float>>& profile, int segments, bool sphereNormals,
             float centreY) {
    Mesh mesh;
    // Each ring gets segments + 1 vertices, the last at the place of the first, so the index code
    // below can use a + 1 without wrapping round.
    for (const auto& [radius, height] : profile)
        for (int s = 0; s <= segments; ++s) {
            float angle = kTau * static_cast<float>(s) / static_cast<float>(segments);
            Vec3 p{radius * std::cos(angle), height, radius * std::sin(angle)};
            mesh.positions.push_back(p);
            // The horizontal normal suits only an upright wall, so Capsule and Cone overwrite it
            // after the sweep.
            Vec3 normal = sphereNormals ? Vec3{p.x, p.y - centreY, p.z}.Normalized()
                                        : Vec3{std::cos(angle), 0, std::sin(angle)};
            mesh.normals.push_back(normal);
        }
    // A ring of no radius (a pole, an apex) is one point: of its quads' two triangles the one
    // with two corners there has no area, and would still cost a software rasteriser its setup.
    auto isPoint = [&](uint32_t r) { return std::abs(profile[r].first) < 1e-6f; };
    auto ring = static_cast<uint32_t>(segments + 1);
    // Adding 1 to r, rather than taking 1 from the unsigned size, keeps an empty profile from
    // wrapping to a huge bound.
    for (uint32_t r = 0; r + 1 < profile.size(); ++r)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // a and a + 1 lie on the lower ring, b and b + 1 straight above them. With 16 segments
            // a ring holds 17 vertices, so r = 1 and s = 2 give a = 19 and b = 36, and the
            // triangles 19, 36, 20 and 20, 36, 37.
            uint32_t a = r * ring + s;
            uint32_t b = a + ring;
            if (!isPoint(r))
                mesh.indices.insert(mesh.indices.end(), {a, b, a + 1});
            if (!isPoint(r + 1))
                mesh.indices.insert(mesh.indices.end(), {a + 1, b, b + 1});
        }
    return mesh;
}

std::vector<std::pair<float, float>> Hemisphere(float centre, bool upper, int rings) {
    std::vector<std::pair<float, float>> profile;
    for (int i = 0; i <= rings; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rings);
        // The upper half runs from the equator to the pole and the lower from the pole to the
        // equator, so both list their rings bottom to top as Revolve expects.
        float angle = upper ? t * kTau / 4 : -kTau / 4 + t * kTau / 4;
        profile.emplace_back(0.5f * std::cos(angle), centre + 0.5f * std::sin(angle));
    }
    return profile;
}

Mesh Capsule(int segments) {
    int rings = std::max(2, segments / 4);
    auto profile = Hemisphere(-0.5f, false, rings);
    auto top = Hemisphere(0.5f, true, rings);
    // No side wall is added by hand: the last lower ring and the first upper ring both have radius
    // 0.5, at heights -0.5 and 0.5, and Revolve joins them like any neighbours. With 16 segments
    // that makes 5 + 5 rings.
    profile.insert(profile.end(), top.begin(), top.end());
    Mesh mesh = Revolve(profile, segments, false, 0);
    // Normals point away from the nearest point of the axis segment.
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        Vec3 p = mesh.positions[i];
        mesh.normals[i] = Vec3{p.x, p.y - std::clamp(p.y, -0.5f, 0.5f), p.z}.Normalized();
    }
    return mesh;
}

// The side leans in at 45 degrees from base to apex, so its normals tilt up by that much.
Mesh Cone(int segments) {
    Mesh mesh = Revolve({{0.5f, -0.5f}, {0.0f, 0.5f}}, segments, false, 0);
    const float tilt = std::sqrt(0.5f);
    for (Vec3& normal : mesh.normals)
        normal = Vec3{normal.x * tilt, tilt, normal.z * tilt};
    // The base comes after the loop over the normals, so its own stay straight down, and it
    // repeats the rim positions because the side's vertices there carry other normals.
    auto centre = static_cast<uint32_t>(mesh.positions.size());
    mesh.positions.push_back({0, -0.5f, 0});
    mesh.normals.push_back({0, -1, 0});
    for (int s = 0; s <= segments; ++s) {
        float angle = kTau * static_cast<float>(s) / static_cast<float>(segments);
        mesh.positions.push_back({0.5f * std::cos(angle), -0.5f, 0.5f * std::sin(angle)});
        mesh.normals.push_back({0, -1, 0});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s)
        mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
    return mesh;
}

} // namespace

// Tests how far the middle of a chord falls short of the circle, radius * (1 - cos(pi /
// segments)), in pixels. For 20 pixels, 4 segments miss by 2.9 and 6 by 1.3, but 8 by only 0.8, so
// 8 is returned. Above roughly 58 pixels no cut passes and FinestSegments is used whatever its
// error.
int Mesh::SegmentsForDiameter(float pixels) {
    // Must stay in ascending order, because the first cut that passes is taken as the coarsest.
    constexpr int Cuts[] = {4, 6, 8, 12};
    for (int segments : Cuts)
        if (pixels / 2 * (1 - std::cos(kTau / 2 / static_cast<float>(segments))) <= 1)
            return segments;
    return FinestSegments;
}

Mesh Mesh::Build(MeshShape shape, int segments) {
    // Fewer than three segments enclose no area. Box and Plane ignore the count.
    segments = std::max(3, segments);
    switch (shape) {
    case MeshShape::Box:
        return Box();
    case MeshShape::Plane: {
        Mesh mesh;
        Quad(mesh, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, Vec3::Up());
        return mesh;
    }
    case MeshShape::Sphere: {
        // One step would leave just the two poles and no surface, so 3 segments still get two
        // steps. With 16 segments there are 8 steps, hence 9 rings from pole to pole.
        int rings = std::max(2, segments / 2);
        std::vector<std::pair<float, float>> profile;
        for (int i = 0; i <= rings; ++i) {
            float angle = -kTau / 4 + kTau / 2 * static_cast<float>(i) / static_cast<float>(rings);
            profile.emplace_back(0.5f * std::cos(angle), 0.5f * std::sin(angle));
        }
        return Revolve(profile, segments, true, 0);
    }
    case MeshShape::Cylinder: {
        Mesh mesh = Revolve({{0.5f, -0.5f}, {0.5f, 0.5f}}, segments, false, 0);
        // y is both the height of the cap and, doubled, its normal: -0.5 gives -1 and 0.5 gives 1.
        for (float y : {-0.5f, 0.5f}) {
            auto centre = static_cast<uint32_t>(mesh.positions.size());
            mesh.positions.push_back({0, y, 0});
            mesh.normals.push_back({0, y * 2, 0});
            for (int s = 0; s <= segments; ++s) {
                float angle = kTau * static_cast<float>(s) / static_cast<float>(segments);
                mesh.positions.push_back({0.5f * std::cos(angle), y, 0.5f * std::sin(angle)});
                mesh.normals.push_back({0, y * 2, 0});
            }
            for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
                uint32_t a = centre + 1 + s;
                // The rim runs from x towards z, which is counter-clockwise seen from below, so
                // the top cap swaps its two rim corners to face up.
                if (y > 0)
                    mesh.indices.insert(mesh.indices.end(), {centre, a + 1, a});
                else
                    mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
            }
        }
        return mesh;
    }
    case MeshShape::Capsule:
        return Capsule(segments);
    case MeshShape::Cone:
        return Cone(segments);
    }
    // Reached only by a value outside the enumerators, which is drawn as a box.
    return Box();
}

// Each result is the distance to the farthest vertex Build can place: half the diagonal for the
// box (0.866) and the plane (0.707), the rim at radius 0.5 and height 0.5 for cylinder and cone
// (0.707), and 0.5 + 0.5 for the capsule's tips. Changing a shape's proportions in Build means
// changing it here too.
float BoundingRadius(MeshShape shape) {
    switch (shape) {
    case MeshShape::Box:
        return std::sqrt(0.75f);
    case MeshShape::Sphere:
        return 0.5f;
    case MeshShape::Capsule:
        return 1.0f;
    case MeshShape::Cylinder:
    case MeshShape::Plane:
    case MeshShape::Cone:
        return std::sqrt(0.5f);
    }
    return 1.0f;
}

const char* MeshShapeName(MeshShape shape) {
    // The value is used as an index unchecked, so it must be one of the enumerators.
    return kShapeNames[static_cast<size_t>(shape)];
}

std::optional<MeshShape> ParseMeshShape(std::string_view name) {
    // Each entry is compared with the string_view by content, so the match is exact and
    // case-sensitive. "Plane" is found at index 3 and becomes MeshShape::Plane.
    auto it = std::find(std::begin(kShapeNames), std::end(kShapeNames), name);
    if (it == std::end(kShapeNames))
        return std::nullopt;
    return static_cast<MeshShape>(it - std::begin(kShapeNames));
}

} // namespace engine
