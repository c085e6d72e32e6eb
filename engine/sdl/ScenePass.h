#pragma once

#include "engine/math/Vec2.h"
#include "engine/render/ViewFrustum.h"
#include "engine/sdl/FrameSignature.h"
#include "engine/sdl/GlRenderTarget.h"
#include "engine/sdl/MeshPass.h"
#include "engine/sdl/ParticlePass.h"
#include "engine/sdl/ShapeMeshes.h"

#include <imgui/imgui.h>
#include <map>
#include <memory>
#include <string>

namespace engine {

class AstralGlyphs;
class Camera;
class TextureRegistry;

// Draws the scene's mesh renderers, then its particle effects, through every active camera, in depth order: a
// camera with a target texture into a render texture that a UI image shows by name, the others into the
// window. 3D labels go over the main camera's view (or the first window camera's), facing it.
class ScenePass {
public:
    bool Init() { return m_Meshes.Init() && m_Particles.Init(); }

    void SetLightDirection(Vec3 direction) { m_LightDirection = direction; }
    // Samples per pixel for the render textures made from now on (the window's own, so that a
    // preview is as smooth as the view around it); 0 for none.
    void SetSamples(int samples) { m_Samples = samples; }
    // The render target a camera draws into, once a frame has made it.
    const GlRenderTarget* Target(const std::string& name) const;
    // Gathers what the cameras see and lays the labels out into the overlay; draws nothing yet.
    void Prepare(int width, int height, TextureRegistry& textures, ImDrawList& overlay, ImFont& font,
                 const AstralGlyphs& astral);
    // What the prepared frame shows, to tell it from the one on screen.
    void AddTo(FrameSignature& signature) const;
    // Draws the prepared frame; returns how many meshes were drawn, over all cameras (a mesh
    // wholly outside a camera's view is not drawn by it).
    int Render(int width, int height, TextureRegistry& textures);
    // A camera with a target skipped its picture in the last frame drawn, so the frames after
    // must be drawn until it catches up, whether or not anything else changes.
    bool HasLaggingTargets() const { return m_Lagging; }
    // Particles in the last prepared frame, counted once however many cameras show them.
    int ParticlesDrawn() const { return m_ParticlesDrawn; }

private:
    GlRenderTarget& TargetFor(const Camera& camera, TextureRegistry& textures);
    // Whether a camera with a target draws this frame: a new target always, else by its interval.
    bool IsDue(const Camera& camera);
    struct GatheredMesh {
        MeshShape shape;
        BoundingSphere bounds; // its size also picks the cut a round mesh is drawn with
        MeshInstance instance;
    };

    void GatherInstances();
    // Groups the gathered meshes this view sees by shape and cut, so each is one draw call;
    // returns how many it sees.
    int BatchFor(const Camera& camera, const Matrix4& view, const ViewFrustum& frustum, Vec2 viewSize);
    int DrawView(const Camera& camera, Vec2 viewSize);
    void DrawLabels(const Camera& camera, Vec2 viewSize, ImDrawList& overlay, ImFont& font,
                    const AstralGlyphs& astral) const;

    MeshPass m_Meshes;
    ParticlePass m_Particles;
    int m_ParticlesDrawn = 0;
    int m_Samples = 0;
    ShapeMeshes m_Shapes;
    Vec3 m_LightDirection{0.4f, -1.0f, 0.6f};
    std::map<std::string, std::unique_ptr<GlRenderTarget>> m_Targets;
    // Frames since each target was last drawn into, for cameras that redraw less often; a new
    // target has none, so it is drawn at once.
    std::map<std::string, int> m_FramesSinceDrawn;
    bool m_Lagging = false;
    // Both kept between frames so that the lists keep their memory.
    std::vector<Camera*> m_Cameras;
    std::vector<GatheredMesh> m_Gathered;
    std::map<std::pair<MeshShape, int>, std::vector<MeshInstance>> m_Batches;
};

} // namespace engine
