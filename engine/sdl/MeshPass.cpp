/*
 * Draws instanced meshes in two steps: Init builds the program and stores its uniform locations,
 * and each view then goes through Begin, its Draw calls and End. Begin sets the GL state and the
 * uniforms that the draws share, so a Draw outside the pair would run without them. Init has to
 * succeed before the first Begin.
 */
#include "engine/sdl/MeshPass.h"

#include "engine/sdl/Gl.h"

namespace engine {

namespace {

const char* VertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
    vNormal = mat3(aModel) * aNormal;
    vColor = aColor * aTint;
}
)";

const char* FragmentSource = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform float uAmbient;
out vec4 fragColor;
void main() {
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    fragColor = vec4(vColor.rgb * (uAmbient + (1.0 - uAmbient) * diffuse), vColor.a);
}
)";

// The brightness of a face turned away from the light. The shader scales the diffuse term into
// what is left up to 1, so a diffuse of 0.5 gives 0.45 + 0.55 * 0.5 = 0.725.
constexpr float Ambient = 0.45f;

} // namespace

bool MeshPass::Init() {
    if (!m_Program.Build(VertexSource, FragmentSource)) {
        return false;
    }
    m_ViewProjection = m_Program.Uniform("uViewProjection");
    m_LightDirection = m_Program.Uniform("uLightDirection");
    m_Ambient = m_Program.Uniform("uAmbient");
    return true;
}

void MeshPass::Begin(const Matrix4& viewProjection, Vec3 lightDirection) const {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Procedural meshes wind counter-clockwise seen from outside; the left-handed view flips that
    // to clockwise on screen.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m_Program.Id());
    glUniformMatrix4fv(m_ViewProjection, 1, GL_FALSE, viewProjection.m.data());
    // The shader takes a plain dot product with this, so it needs unit length to keep the diffuse
    // term within 1.
    Vec3 light = lightDirection.Normalized();
    glUniform3f(m_LightDirection, light.x, light.y, light.z);
    glUniform1f(m_Ambient, Ambient);
}

void MeshPass::End() const {
    glBindVertexArray(0);
    glUseProgram(0);
    // Blending and the clockwise front face stay as Begin set them.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

} // namespace engine
