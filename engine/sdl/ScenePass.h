#pragma once

#include "engine/math/Vec2.h"
#include "engine/sdl/GlRenderTarget.h"
#include "engine/sdl/MeshPass.h"
#include "engine/sdl/ShapeMeshes.h"

#include <imgui/imgui.h>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Camera;
class TextureRegistry;

// Draws the scene's mesh renderers through every active camera, in depth order: a camera with a
// target texture into a render texture that a UI image shows by name, the others into the window.
// 3D labels go over the main camera's view (or the first window camera's), facing it.
class ScenePass {
public:
    bool Init() { return m_Meshes.Init(); }

    void SetLightDirection(Vec3 direction) { m_LightDirection = direction; }
    // Returns how many meshes were drawn, over all cameras.
    int Draw(int width, int height, TextureRegistry& textures, ImDrawList& overlay, ImFont& font);

private:
    GlRenderTarget& TargetFor(const Camera& camera, TextureRegistry& textures);
    // Groups the active mesh renderers by shape, so each shape is one draw call; returns how many.
    int GatherInstances();
    void DrawView(const Camera& camera, Vec2 viewSize);
    void DrawLabels(const Camera& camera, Vec2 viewSize, ImDrawList& overlay, ImFont& font) const;

    MeshPass m_Meshes;
    ShapeMeshes m_Shapes;
    Vec3 m_LightDirection{0.4f, -1.0f, 0.6f};
    std::map<std::string, std::unique_ptr<GlRenderTarget>> m_Targets;
    // Kept between frames so that the per-shape lists keep their memory.
    std::map<MeshShape, std::vector<MeshInstance>> m_Instances;
};

} // namespace engine
