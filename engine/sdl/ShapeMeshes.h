#pragma once

#include "engine/sdl/GlMesh.h"

#include <array>
#include <memory>

namespace engine {

enum class MeshShape { Box, Sphere, Cylinder, Plane, Capsule, Count };

// The unit shapes in GPU buffers, each made the first time it is asked for.
class ShapeMeshes {
public:
    const GlMesh& Get(MeshShape shape);

private:
    std::array<std::unique_ptr<GlMesh>, static_cast<size_t>(MeshShape::Count)> m_Meshes;
};

} // namespace engine
