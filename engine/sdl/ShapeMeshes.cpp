/*
 * Builds each pair of shape and segment count once and keeps its GPU mesh for later calls.
 */
#include "engine/sdl/ShapeMeshes.h"

namespace engine {

namespace {

std::unique_ptr<GlMesh> Upload(const Mesh& mesh) {
    std::vector<GlVertex> vertices;
    vertices.reserve(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        Vec3 p = mesh.positions[i];
        // A vertex without a normal of its own gets one pointing up.
        Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3::Up();
        vertices.push_back(GlVertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {1, 1, 1, 1}});
    }
    std::vector<unsigned> indices(mesh.indices.begin(), mesh.indices.end());
    return std::make_unique<GlMesh>(vertices, indices);
}

} // namespace

const GlMesh& ShapeMeshes::Get(MeshShape shape, int segments) {
    // A new key starts as a null pointer, which triggers the build. Meshes stay at their address
    // as the map grows.
    std::unique_ptr<GlMesh>& mesh = m_Meshes[{shape, segments}];
    if (!mesh) {
        mesh = Upload(Mesh::Build(shape, segments));
    }
    return *mesh;
}

} // namespace engine
