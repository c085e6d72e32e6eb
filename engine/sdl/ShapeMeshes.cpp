#include "engine/sdl/ShapeMeshes.h"

#include "engine/sdl/MeshShapes.h"

namespace engine {

namespace {

MeshGeometry GeometryOf(MeshShape shape) {
    switch (shape) {
    case MeshShape::Sphere:
        return MeshShapes::Sphere();
    case MeshShape::Cylinder:
        return MeshShapes::Cylinder();
    case MeshShape::Plane:
        return MeshShapes::Plane();
    case MeshShape::Capsule:
        return MeshShapes::Capsule();
    default:
        return MeshShapes::Box();
    }
}

} // namespace

const GlMesh& ShapeMeshes::Get(MeshShape shape) {
    std::unique_ptr<GlMesh>& mesh = m_Meshes[static_cast<size_t>(shape)];
    if (!mesh) {
        MeshGeometry geometry = GeometryOf(shape);
        mesh = std::make_unique<GlMesh>(geometry.vertices, geometry.indices);
    }
    return *mesh;
}

} // namespace engine
