/*
 * Turns live particles into instanced quads and blends them over what the framebuffer already
 * holds. Gather resolves each particle's world position, size and colour into two lists, one for
 * alpha blending and one for additive; AddTo and Draw then read those lists, so one Gather serves
 * several cameras. Draw sorts a copy of the alpha list for its own camera and sends both lists
 * through DrawList, which refills one shared instance buffer. Init has to succeed before the first
 * Draw.
 */
#include "engine/sdl/ParticlePass.h"

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/sdl/Gl.h"
#include "engine/sdl/GlStream.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace engine {

namespace {

// The corners run from -1 to 1 and are scaled by half the size, so the size is the quad's full
// width.
const char* VertexSource = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 world = aCentreSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * (0.5 * aCentreSize.w);
    gl_Position = uViewProjection * vec4(world, 1.0);
    vCorner = aCorner;
    vColor = aColor;
}
)";

// A round spot, bright in the middle and fading to nothing at the rim.
const char* FragmentSource = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float fade = 1.0 - smoothstep(0.25, 1.0, length(vCorner));
    if (fade <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * fade);
}
)";

// In triangle strip order: the bottom two corners, then the top two, each pair from left to right.
constexpr float kCorners[] = {-1, -1, 1, -1, -1, 1, 1, 1};

// A billboard has a single size, so under an uneven scale the longest axis decides: scales of 1, 3
// and 2 give 3.
float LargestScale(const Matrix4& model) {
    float largest = 0;
    for (int column = 0; column < 3; ++column) {
        Vec3 axis{model.At(0, column), model.At(1, column), model.At(2, column)};
        largest = std::max(largest, axis.Length());
    }
    return largest;
}

} // namespace

ParticlePass::~ParticlePass() {
    // GL ignores the name 0, so nothing is deleted when Init never got as far as making these
    // objects.
    glDeleteBuffers(1, &m_InstanceBuffer);
    glDeleteBuffers(1, &m_CornerBuffer);
    glDeleteVertexArrays(1, &m_VertexArray);
}

bool ParticlePass::Init() {
    if (!m_Program.Build(VertexSource, FragmentSource)) {
        return false;
    }
    m_ViewProjection = m_Program.Uniform("uViewProjection");
    m_CameraRight = m_Program.Uniform("uCameraRight");
    m_CameraUp = m_Program.Uniform("uCameraUp");
    glGenVertexArrays(1, &m_VertexArray);
    glBindVertexArray(m_VertexArray);
    glGenBuffers(1, &m_CornerBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_CornerBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &m_InstanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Billboard));
    glEnableVertexAttribArray(1);
    // Four floats starting at centre take in size as well, which the shader reads as w, so size
    // must directly follow centre in Billboard.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Billboard, centre)));
    // Steps once per billboard, while the corners, left at a divisor of 0, step once per vertex.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Billboard, color)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    return true;
}

int ParticlePass::Gather() {
    m_Alpha.clear();
    m_Additive.clear();
    for (const ParticleEffect* effect : ParticleEffect::ActiveEffects()) {
        if (!effect->IsPlaying()) {
            continue;
        }
        Matrix4 model = effect->GetNode()->WorldMatrix();
        bool world = effect->WorldSpace();
        // World-space particles are taken as they are; the others go through the node's matrix, so
        // their size must grow with its scale too.
        float scale = world ? 1.0f : LargestScale(model);
        std::vector<Billboard>& list = effect->Blend() == ParticleBlend::Alpha ? m_Alpha : m_Additive;
        for (const Particle& particle : effect->Particles()) {
            Vec3 centre = world ? particle.position : model.TransformPoint(particle.position);
            Color color = effect->ColorAt(particle.age);
            list.push_back({{centre.x, centre.y, centre.z},
                            effect->SizeAt(particle.age) * scale,
                            {color.r, color.g, color.b, color.a}});
        }
    }
    return static_cast<int>(m_Alpha.size() + m_Additive.size());
}

void ParticlePass::AddTo(FrameSignature& signature) const {
    signature.AddBytes(m_Alpha.data(), m_Alpha.size() * sizeof(Billboard));
    // The count marks where the alpha list ends. Without it, two alpha billboards would give the
    // same bytes as one alpha and one additive.
    signature.Add(m_Alpha.size());
    signature.AddBytes(m_Additive.data(), m_Additive.size() * sizeof(Billboard));
}

void ParticlePass::Draw(const Camera& camera, const Matrix4& viewProjection) {
    if (m_Alpha.empty() && m_Additive.empty()) {
        return;
    }
    const Node& eye = *camera.GetNode();
    Vec3 right = eye.WorldRotation().Rotate(Vec3::Right());
    Vec3 up = eye.WorldRotation().Rotate(Vec3::Up());
    Vec3 forward = eye.Forward();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_FALSE);
    // The quads turn with the camera, so they are drawn whichever way their strip winds.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glUseProgram(m_Program.Id());
    glUniformMatrix4fv(m_ViewProjection, 1, GL_FALSE, viewProjection.m.data());
    glUniform3f(m_CameraRight, right.x, right.y, right.z);
    glUniform3f(m_CameraUp, up.x, up.y, up.z);

    m_Depths.clear();
    for (const Billboard& billboard : m_Alpha) {
        // Distance along the view direction. Leaving out the eye's own position shifts every depth
        // by the same amount, which does not change the order.
        m_Depths.push_back(
            Vec3::Dot(Vec3{billboard.centre[0], billboard.centre[1], billboard.centre[2]}, forward));
    }
    m_Order.resize(m_Alpha.size());
    std::iota(m_Order.begin(), m_Order.end(), size_t{0});
    // Sorts indices, farthest first, so that m_Depths and m_Alpha stay in step: depths 2, 9 and 5
    // give the order 1, 2, 0.
    std::sort(m_Order.begin(), m_Order.end(),
              [this](size_t a, size_t b) { return m_Depths[a] > m_Depths[b]; });
    m_Sorted.clear();
    for (size_t index : m_Order) {
        m_Sorted.push_back(m_Alpha[index]);
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawList(m_Sorted);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    DrawList(m_Additive);

    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // glClear obeys the depth mask, so with writing left off the next view could not clear its
    // depth buffer.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

void ParticlePass::DrawList(const std::vector<Billboard>& billboards) const {
    if (billboards.empty()) {
        return;
    }
    glBindVertexArray(m_VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
    GlStream::Fill(GL_ARRAY_BUFFER, billboards.data(), billboards.size() * sizeof(Billboard));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(billboards.size()));
}

} // namespace engine
