/*
 * Renders a node tree to a small picture with a software rasteriser and no perspective. Collect
 * walks the tree and gathers triangles and points in world space; RenderModel measures the points
 * along the Camera's axes, works out a scale that fits them to an enlarged square canvas, and
 * moves each triangle onto it. Raster then fills the triangles against a depth buffer, in which
 * smaller means nearer. Ink has to follow the last Fill, because it finds its lines in the
 * finished depths, and the reduction to the asked size comes last so that the lines are smoothed
 * too.
 */
#include "tools/gen_models/ModelRaster.h"

#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>

namespace {

using engine::Vec3;

// Canvas pixels per picture pixel along each side, so 2 means four samples per pixel. Ink also
// uses it as its reach, which keeps the outline about as wide in the reduced picture if this
// changes.
constexpr int kSupersample = 2;

struct Triangle {
    // World positions when Collect stores them; RenderModel overwrites them with canvas x and y,
    // and the camera depth in z, before Fill reads them.
    std::array<Vec3, 3> screen;
    std::array<Vec3, 3> normals;
    Rgba colour;
};

// Appends to triangles and points across the whole tree, parents before children. The meshes map
// keeps one built mesh per shape, so a shape used by many nodes is built once per render.
void Collect(const engine::Node& node, const engine::Matrix4& parent,
             std::map<engine::MeshShape, engine::Mesh>& meshes, std::vector<Triangle>& triangles,
             std::vector<Vec3>& points) {
    // An inactive node hides its whole subtree, while a disabled renderer below hides just its own
    // mesh and the children are still visited.
    if (!node.IsActiveSelf())
        return;
    const engine::Matrix4 world = parent * node.LocalMatrix();
    if (const auto* renderer = node.GetComponent<engine::MeshRenderer>(); renderer && renderer->IsEnabled()) {
        auto found = meshes.find(renderer->Shape());
        if (found == meshes.end())
            found = meshes.emplace(renderer->Shape(), engine::Mesh::Build(renderer->Shape())).first;
        const engine::Mesh& mesh = found->second;
        const engine::Matrix4 inverse = world.InverseAffine();
        const engine::Color c = renderer->GetColor();
        // Mesh indices count from 0 within their own mesh but points is shared by the tree, so
        // they need this offset. The normals list is local to the mesh and needs none.
        const size_t first = points.size();
        std::vector<Vec3> normals;
        for (size_t i = 0; i < mesh.positions.size(); ++i) {
            points.push_back(world.TransformPoint(mesh.positions[i]));
            const Vec3 n = mesh.normals[i];
            // Multiplies by the transposed inverse, which keeps normals square to the surface
            // under uneven scaling. With x scaled by 2, a normal along (1, 1, 0) becomes (0.5, 1,
            // 0) before it is normalised.
            normals.push_back(Vec3{inverse.At(0, 0) * n.x + inverse.At(1, 0) * n.y + inverse.At(2, 0) * n.z,
                                   inverse.At(0, 1) * n.x + inverse.At(1, 1) * n.y + inverse.At(2, 1) * n.z,
                                   inverse.At(0, 2) * n.x + inverse.At(1, 2) * n.y + inverse.At(2, 2) * n.z}
                                  .Normalized());
        }
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            Triangle t;
            for (size_t k = 0; k < 3; ++k) {
                t.screen[k] = points[first + mesh.indices[i + k]];
                t.normals[k] = normals[mesh.indices[i + k]];
            }
            t.colour = {c.r, c.g, c.b, c.a};
            triangles.push_back(t);
        }
    }
    for (const auto& child : node.Children())
        Collect(*child, world, meshes, triangles, points);
}

struct Camera {
    // The order of these members matters: they are initialised as declared, right is computed from
    // forward, and up from both.
    Vec3 forward, right, up;

    // Just the direction of from counts, not its length. It must not be zero or vertical, or the
    // cross product with the up axis gives no right vector.
    explicit Camera(Vec3 from)
        : forward((from * -1.0f).Normalized()), right(Vec3::Cross(Vec3::Up(), forward).Normalized()),
          up(Vec3::Cross(forward, right)) {}
    Vec3 View(Vec3 p) const { return {Vec3::Dot(p, right), Vec3::Dot(p, up), Vec3::Dot(p, forward)}; }
};

class Raster {
public:
    Raster(int size, const Camera& camera)
        : m_Size(size), m_Camera(camera), m_Colour(size, size),
          m_Depth(static_cast<size_t>(size * size), std::numeric_limits<float>::max()) {}

    // Finds each pixel's three corner weights and uses them to blend depth and normal. Dividing by
    // the signed area makes the weights positive inside for either winding, so back faces are
    // drawn too and depth alone decides what shows.
    void Fill(const Triangle& t) {
        const auto& p = t.screen;
        const float area = Edge(p[0], p[1], p[2]);
        // A triangle seen edge-on covers no pixels, and its area is a divisor below.
        if (std::fabs(area) < 1e-9f)
            return;
        // The box is clipped to the canvas because a model larger than the view's span reaches
        // past it.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
        const int x1 = std::min(m_Size - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
        const int y1 = std::min(m_Size - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const Vec3 at{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0};
                const float w0 = Edge(p[1], p[2], at) / area, w1 = Edge(p[2], p[0], at) / area,
                            w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0)
                    continue;
                const float depth = w0 * p[0].z + w1 * p[1].z + w2 * p[2].z;
                float& stored = m_Depth[static_cast<size_t>(y * m_Size + x)];
                // On equal depth the earlier triangle stays, so the tree order settles ties.
                if (depth >= stored)
                    continue;
                stored = depth;
                const Vec3 normal = (t.normals[0] * w0 + t.normals[1] * w1 + t.normals[2] * w2).Normalized();
                m_Colour.At(x, y) = Shade(t.colour, normal);
            }
    }

    // Darkens the rim of the silhouette and the places where depth jumps between neighbours.
    void Ink(float depthStep) {
        Picture inked = m_Colour;
        const Rgba line{0.08f, 0.07f, 0.1f, 1};
        // Two canvas pixels, which is one pixel of the reduced picture.
        const int reach = kSupersample;
        for (int y = 0; y < m_Size; ++y)
            for (int x = 0; x < m_Size; ++x) {
                const float depth = DepthAt(x, y);
                bool edge = false;
                for (int dy = -reach; dy <= reach && !edge; ++dy)
                    for (int dx = -reach; dx <= reach && !edge; ++dx) {
                        const float other = DepthAt(x + dx, y + dy);
                        // An empty pixel is inked if anything drawn lies within reach, so the
                        // outline grows outwards. A drawn pixel is inked when a direct neighbour
                        // is farther by more than depthStep, which puts the line on the nearer
                        // surface: with a step of 0.08 and depths 1.0 and 1.2, the pixel at 1.0 is
                        // inked and the one at 1.2 is not.
                        if (depth == kEmpty)
                            edge = other != kEmpty;
                        else
                            edge = other != kEmpty && other - depth > depthStep &&
                                   std::abs(dx) + std::abs(dy) <= 1;
                    }
                if (edge)
                    inked.At(x, y) = line;
            }
        m_Colour = std::move(inked);
    }

    Picture& Colour() { return m_Colour; }

private:
    // Has to equal the value the constructor fills m_Depth with, since Ink tests for it exactly.
    static constexpr float kEmpty = std::numeric_limits<float>::max();

    // Twice the signed area of a, b, c in x and y; the sign tells on which side of the line from a
    // to b the point c lies.
    static float Edge(const Vec3& a, const Vec3& b, const Vec3& c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    }
    float DepthAt(int x, int y) const {
        // Neighbours outside the canvas count as empty, so Ink can look past the border, and a
        // model cut off there gets no line along the cut.
        if (x < 0 || y < 0 || x >= m_Size || y >= m_Size)
            return kEmpty;
        return m_Depth[static_cast<size_t>(y * m_Size + x)];
    }
    // A normal pointing straight down gets 0.34 of its colour, one facing the sun about 1.08,
    // which is why channels are capped at 1. The shine is added equally to all three channels, so
    // highlights are white. The result is opaque whatever the base alpha.
    Rgba Shade(const Rgba& base, const Vec3& normal) const {
        static const Vec3 sun = Vec3{-0.35f, 0.8f, 0.5f}.Normalized();
        const float lambert = std::max(0.0f, Vec3::Dot(normal, sun));
        const float sky = 0.5f + 0.5f * normal.y;
        // Forward points from the viewer into the scene, so subtracting it adds the direction back
        // to the viewer.
        const Vec3 half = (sun - m_Camera.forward).Normalized();
        const float shine = 0.22f * std::pow(std::max(0.0f, Vec3::Dot(normal, half)), 24.0f);
        const float light = 0.34f + 0.16f * sky + 0.6f * lambert;
        auto channel = [&](float v) { return std::min(1.0f, v * light + shine); };
        return {channel(base.r), channel(base.g), channel(base.b), 1};
    }

    int m_Size;
    // Held by reference, so the camera must outlive the raster.
    const Camera& m_Camera;
    Picture m_Colour;
    std::vector<float> m_Depth;
};

} // namespace

Picture RenderModel(const engine::Node& root, int size, const RasterView& view) {
    std::map<engine::MeshShape, engine::Mesh> meshes;
    std::vector<Triangle> triangles;
    std::vector<Vec3> points;
    Collect(root, engine::Matrix4::Identity(), meshes, triangles, points);
    const int canvas = size * kSupersample;
    const Camera camera(view.from);
    // With no points the bounds below would keep their inverted starting values, so a model
    // without visible meshes returns a clear picture here.
    if (points.empty())
        return Picture(size, size);

    float minX = std::numeric_limits<float>::max(), maxX = -minX, minY = minX, maxY = -minX, minZ = minX,
          maxZ = -minX;
    for (const Vec3& p : points) {
        const Vec3 v = camera.View(p);
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
        minZ = std::min(minZ, v.z), maxZ = std::max(maxZ, v.z);
    }
    // The margin is taken off both sides: size 256 gives a canvas of 512, and a margin of 0.08
    // leaves 430.08 of it.
    const float usable = static_cast<float>(canvas) * (1 - 2 * view.margin);
    // The larger extent decides, so the model fits both ways; the small floor prevents a division
    // by zero when all points coincide on screen.
    float scale = usable / std::max({maxX - minX, maxY - minY, 1e-4f});
    float centreX = (minX + maxX) / 2, centreY = (minY + maxY) / 2;
    if (view.span > 0)
        scale = usable / view.span;
    // Centres the model and flips y, because picture rows run downwards. Depth stays in world
    // units, as Ink's threshold expects.
    auto toScreen = [&](Vec3 p) {
        const Vec3 v = camera.View(p);
        return Vec3{static_cast<float>(canvas) / 2 + (v.x - centreX) * scale,
                    static_cast<float>(canvas) / 2 - (v.y - centreY) * scale, v.z};
    };
    Raster raster(canvas, camera);
    for (Triangle& t : triangles) {
        for (Vec3& p : t.screen)
            p = toScreen(p);
        raster.Fill(t);
    }
    // The step is 8% of the model's own depth, so a model 2 units deep gets lines at jumps above
    // 0.16.
    raster.Ink(0.08f * (maxZ - minZ));
    return raster.Colour().Reduced(kSupersample);
}
