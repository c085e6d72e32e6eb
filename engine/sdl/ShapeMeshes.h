#pragma once

#include "engine/render/Mesh.h"
#include "engine/sdl/GlMesh.h"

#include <map>
#include <memory>

namespace engine {

// The procedural shapes in GPU buffers, white (the renderer tints them), each cut made the first
// time it is asked for.
class ShapeMeshes {
public:
    const GlMesh& Get(MeshShape shape, int segments);

private:
    std::map<std::pair<MeshShape, int>, std::unique_ptr<GlMesh>> m_Meshes;
};

} // namespace engine
