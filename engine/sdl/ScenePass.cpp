#include "engine/sdl/ScenePass.h"

#include "engine/sdl/Gl.h"
#include "engine/sdl/TextureRegistry.h"
#include "engine/sdl/UiPainter.h"

#include <algorithm>
#include <array>
#include <cfloat>

namespace engine {

namespace {

std::array<float, 4> Transform(const Matrix4& matrix, Vec3 point) {
    std::array<float, 4> result{};
    for (int row = 0; row < 4; ++row) {
        result[row] = matrix.At(row, 0) * point.x + matrix.At(row, 1) * point.y + matrix.At(row, 2) * point.z +
                      matrix.At(row, 3);
    }
    return result;
}

} // namespace

Matrix4 ProjectionOf(const CameraView& camera, float aspect) {
    return Matrix4::Perspective(camera.fieldOfView, aspect, camera.nearPlane, camera.farPlane);
}

void ScenePass::Draw(const SceneDrawList& scene, int width, int height, TextureRegistry& textures,
                     ImDrawList& overlay, ImFont& font) {
    for (const CameraView& camera : scene.cameras) {
        if (!camera.targetTexture.empty()) {
            GlRenderTarget& target = TargetFor(camera, textures);
            target.Bind();
            DrawView(camera, scene, target.Width(), target.Height());
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    for (const CameraView& camera : scene.cameras) {
        if (camera.targetTexture.empty()) {
            DrawView(camera, scene, width, height);
            DrawLabels(camera, scene, width, height, overlay, font);
        }
    }
}

GlRenderTarget& ScenePass::TargetFor(const CameraView& camera, TextureRegistry& textures) {
    std::unique_ptr<GlRenderTarget>& target = m_Targets[camera.targetTexture];
    if (!target || target->Width() != camera.targetWidth || target->Height() != camera.targetHeight) {
        target = std::make_unique<GlRenderTarget>(camera.targetWidth, camera.targetHeight);
        textures.Set(camera.targetTexture, target->Texture());
    }
    return *target;
}

void ScenePass::DrawView(const CameraView& camera, const SceneDrawList& scene, int width, int height) const {
    if (camera.clear) {
        glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    Matrix4 viewProjection = ProjectionOf(camera, aspect) * camera.view;
    m_Meshes.Begin(viewProjection, m_LightDirection);
    for (const MeshDraw& mesh : scene.meshes) {
        m_Meshes.Draw(mesh);
    }
    m_Meshes.End();
}

void ScenePass::DrawLabels(const CameraView& camera, const SceneDrawList& scene, int width, int height,
                           ImDrawList& overlay, ImFont& font) const {
    float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    Matrix4 projection = ProjectionOf(camera, aspect);
    Matrix4 viewProjection = projection * camera.view;
    for (const LabelDraw& label : scene.labels) {
        std::array<float, 4> clip = Transform(viewProjection, label.position);
        if (clip[3] <= camera.nearPlane) {
            continue;
        }
        float x = (clip[0] / clip[3] * 0.5f + 0.5f) * static_cast<float>(width);
        float y = (0.5f - clip[1] / clip[3] * 0.5f) * static_cast<float>(height);
        float pixelSize = label.worldHeight * projection.At(1, 1) / clip[3] * static_cast<float>(height) / 2.0f;
        ImVec2 size = font.CalcTextSizeA(pixelSize, FLT_MAX, 0.0f, label.text.c_str());
        overlay.AddText(&font, pixelSize, {x - size.x / 2, y - size.y / 2}, ToImColor(label.color),
                        label.text.c_str());
    }
}

} // namespace engine
