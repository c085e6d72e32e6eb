#pragma once

#include "engine/sdl/GlRenderTarget.h"
#include "engine/sdl/MeshPass.h"
#include "engine/sdl/SceneView.h"

#include <imgui/imgui.h>
#include <map>
#include <memory>
#include <string>

namespace engine {

class TextureRegistry;

// Draws every camera's view: cameras with a target texture first, into render textures that the
// UI can show by name, then the window's cameras in order, each followed by its labels.
class ScenePass {
public:
    bool Init() { return m_Meshes.Init(); }

    void SetLightDirection(Vec3 direction) { m_LightDirection = direction; }
    void Draw(const SceneDrawList& scene, int width, int height, TextureRegistry& textures, ImDrawList& overlay,
              ImFont& font);

private:
    GlRenderTarget& TargetFor(const CameraView& camera, TextureRegistry& textures);
    void DrawView(const CameraView& camera, const SceneDrawList& scene, int width, int height) const;
    void DrawLabels(const CameraView& camera, const SceneDrawList& scene, int width, int height,
                    ImDrawList& overlay, ImFont& font) const;

    MeshPass m_Meshes;
    Vec3 m_LightDirection{0.4f, -1.0f, 0.6f};
    std::map<std::string, std::unique_ptr<GlRenderTarget>> m_Targets;
};

Matrix4 ProjectionOf(const CameraView& camera, float aspect);

} // namespace engine
