#pragma once

#include "engine/math/Matrix4.h"
#include "engine/math/Vec3.h"
#include "engine/sdl/GlMesh.h"
#include "engine/sdl/GlProgram.h"

#include <vector>

namespace engine {

// Draws meshes with vertex colours times each instance's tint, lit by one directional light and
// an ambient term, into whatever framebuffer is bound.
class MeshPass {
public:
    bool Init();

    void Begin(const Matrix4& viewProjection, Vec3 lightDirection) const;
    void Draw(const GlMesh& mesh, const std::vector<MeshInstance>& instances) const {
        mesh.DrawInstances(instances);
    }
    void End() const;

private:
    GlProgram m_Program;
    int m_ViewProjection = -1;
    int m_LightDirection = -1;
    int m_Ambient = -1;
};

} // namespace engine
