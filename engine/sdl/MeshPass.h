#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vec3.h"
#include "engine/sdl/GlProgram.h"

#include <vector>

namespace engine {

class GlMesh;

struct MeshDraw {
    const GlMesh* mesh = nullptr;
    Matrix4 model;
    Color color;
};

// Draws meshes with vertex colours times a tint, lit by one directional light and an ambient
// term, into whatever framebuffer is bound.
class MeshPass {
public:
    bool Init();

    void Begin(const Matrix4& viewProjection, Vec3 lightDirection) const;
    void Draw(const MeshDraw& draw) const;
    void End() const;

private:
    GlProgram m_Program;
    int m_Model = -1;
    int m_ViewProjection = -1;
    int m_Tint = -1;
    int m_LightDirection = -1;
    int m_Ambient = -1;
};

} // namespace engine
