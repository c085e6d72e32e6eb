/*
 * Renders a frame in two phases. Prepare takes a snapshot of the cameras, meshes and particles,
 * makes the render textures and writes the labels into the overlay; AddTo describes that snapshot,
 * and Render draws it, so both must come after Prepare. For each view, DrawView has BatchFor cull
 * the gathered meshes and sort them into m_Batches, draws those batches, then the particles. The
 * batches are shared by all views and refilled for each, so they hold only the view being drawn.
 */
#include "engine/sdl/ScenePass.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/sdl/Gl.h"
#include "engine/sdl/TextureRegistry.h"
#include "engine/sdl/UiPainter.h"

#include <algorithm>
#include <cfloat>

namespace engine {

void ScenePass::Prepare(int width, int height, TextureRegistry& textures, ImDrawList& overlay, ImFont& font,
                        const AstralGlyphs& astral) {
    // Plain pointers that AddTo and Render use later, so the cameras must live until the frame has
    // been rendered.
    m_Cameras = Camera::ActiveCameras();
    GatherInstances();
    m_ParticlesDrawn = m_Particles.Gather();
    const Camera* labelled = Camera::Main();
    for (const Camera* camera : m_Cameras) {
        if (camera->TargetTexture().empty()) {
            labelled = labelled ? labelled : camera;
        } else {
            // Made now, so that the UI drawn with this frame finds the texture by its name.
            TargetFor(*camera, textures);
        }
    }
    // When the main camera draws into a texture, no labels are laid out at all; no window camera
    // takes its place.
    if (labelled && labelled->TargetTexture().empty()) {
        DrawLabels(*labelled, {static_cast<float>(width), static_cast<float>(height)}, overlay, font, astral);
    }
}

void ScenePass::AddTo(FrameSignature& signature) const {
    signature.Add(m_LightDirection);
    for (const Camera* camera : m_Cameras) {
        signature.Add(camera->ViewMatrix());
        // With a fixed aspect this records changes of the lens only. A target's size is added
        // below, but the window's size is not part of what is added here.
        signature.Add(camera->ProjectionMatrix(1));
        signature.Add(camera->ClearColor());
        signature.Add(std::string_view(camera->TargetTexture()));
        signature.Add(camera->TargetWidth());
        signature.Add(camera->TargetHeight());
    }
    signature.AddBytes(m_Gathered.data(), m_Gathered.size() * sizeof(GatheredMesh));
    m_Particles.AddTo(signature);
}

int ScenePass::Render(int width, int height, TextureRegistry& textures) {
    int drawn = 0;
    m_Lagging = false;
    for (const Camera* camera : m_Cameras) {
        if (!camera->TargetTexture().empty()) {
            if (!IsDue(*camera)) {
                m_Lagging = true;
                continue;
            }
            GlRenderTarget& target = TargetFor(*camera, textures);
            target.Bind();
            drawn +=
                DrawView(*camera, {static_cast<float>(target.Width()), static_cast<float>(target.Height())});
            target.Resolve();
        }
    }
    // The window comes after the textures, so its framebuffer is the one still bound when this
    // returns.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    for (const Camera* camera : m_Cameras) {
        if (camera->TargetTexture().empty()) {
            drawn += DrawView(*camera, {static_cast<float>(width), static_cast<float>(height)});
        }
    }
    return drawn;
}

bool ScenePass::IsDue(const Camera& camera) {
    // An entry that try_emplace has just made means a new target, which is due at once. Otherwise
    // the count goes up with each call: at an interval of 3 it reaches 1 and 2, which are skipped,
    // then 3, which draws and starts again from 0. An interval of 1 or less draws every time.
    auto [frames, fresh] = m_FramesSinceDrawn.try_emplace(camera.TargetTexture(), 0);
    if (!fresh && ++frames->second < camera.DrawInterval())
        return false;
    frames->second = 0;
    return true;
}

// Null until the target has been made. The pass owns the result and replaces it when the camera's
// target size changes, so the pointer should not be kept between frames.
const GlRenderTarget* ScenePass::Target(const std::string& name) const {
    auto found = m_Targets.find(name);
    return found == m_Targets.end() ? nullptr : found->second.get();
}

GlRenderTarget& ScenePass::TargetFor(const Camera& camera, TextureRegistry& textures) {
    const std::string& name = camera.TargetTexture();
    int width = camera.TargetWidth();
    int height = camera.TargetHeight();
    std::unique_ptr<GlRenderTarget>& target = m_Targets[name];
    if (!target || target->Width() != width || target->Height() != height) {
        target = std::make_unique<GlRenderTarget>(width, height, m_Samples);
        // Forgetting the count makes IsDue treat the new, still empty target as fresh, whatever
        // the camera's interval.
        m_FramesSinceDrawn.erase(name);
        textures.Set(name, target->Texture());
    }
    return *target;
}

namespace {

bool IsRound(MeshShape shape) {
    return shape != MeshShape::Box && shape != MeshShape::Plane;
}

// How far across a round shape's cut is, in world units: a cylinder's or a cone's sides are
// straight, so only its rings (local x and z) are cut; a sphere or capsule is cut along y too.
float CutAcross(MeshShape shape, const BoundingSphere& bounds, const MeshInstance& instance) {
    if (shape != MeshShape::Cylinder && shape != MeshShape::Cone)
        return bounds.radius / BoundingRadius(shape);
    // Elements 0 to 2 and 8 to 10 are the model's x and z axes. The y axis is left out, so a pole
    // scaled by 0.1, 5 and 0.1 counts as 0.1 across and gets few segments for its width, not for
    // its height.
    const float* m = instance.model;
    return std::max(Vec3{m[0], m[1], m[2]}.Length(), Vec3{m[8], m[9], m[10]}.Length());
}

} // namespace

void ScenePass::GatherInstances() {
    m_Gathered.clear();
    for (const MeshRenderer* renderer : MeshRenderer::ActiveRenderers()) {
        const Matrix4& model = renderer->WorldMatrix();
        GatheredMesh mesh{renderer->Shape(), renderer->WorldBounds(), {}};
        std::copy(model.m.begin(), model.m.end(), mesh.instance.model);
        Color color = renderer->GetColor();
        mesh.instance.color[0] = color.r;
        mesh.instance.color[1] = color.g;
        mesh.instance.color[2] = color.b;
        mesh.instance.color[3] = color.a;
        m_Gathered.push_back(mesh);
    }
}

int ScenePass::BatchFor(const Camera& camera, const Matrix4& view, const ViewFrustum& frustum,
                        Vec2 viewSize) {
    // Empties the lists but keeps the keys and their memory, so a batch this view does not use
    // stays in the map with no instances.
    for (auto& [key, instances] : m_Batches) {
        instances.clear();
    }
    // Size on screen falls with depth, so one value is divided for each mesh below. With 800
    // pixels per unit at depth 1, a mesh at depth 40 gets 20: a bounding radius of 0.02 spans 0.8
    // pixels and is skipped, one of 0.03 spans 1.2 and is kept.
    const float pixelsPerUnitAtOne = camera.PixelsPerUnit(1, viewSize.y);
    int seen = 0;
    for (const GatheredMesh& mesh : m_Gathered) {
        if (!frustum.Overlaps(mesh.bounds))
            continue;
        float depth = view.TransformPoint(mesh.bounds.centre).z;
        // A mesh about the camera's plane may fill the view.
        float pixelsPerUnit = depth > camera.NearPlane() ? pixelsPerUnitAtOne / depth : FLT_MAX;
        // The ball around it spans less than a pixel: it would colour one pixel or none, at the
        // full price of its triangles (the small parts of distant models, most of a mini-map's).
        if (2 * mesh.bounds.radius * pixelsPerUnit < 1)
            continue;
        // Boxes and planes keep 0, so each of these shapes forms a single batch at any distance.
        int segments = 0;
        if (IsRound(mesh.shape)) {
            // A round shape is one unit across at unit scale.
            segments =
                Mesh::SegmentsForDiameter(CutAcross(mesh.shape, mesh.bounds, mesh.instance) * pixelsPerUnit);
        }
        m_Batches[{mesh.shape, segments}].push_back(mesh.instance);
        ++seen;
    }
    return seen;
}

int ScenePass::DrawView(const Camera& camera, Vec2 viewSize) {
    Color clear = camera.ClearColor();
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Matrix4 view = camera.ViewMatrix();
    // The max avoids a division by zero when the view has no height.
    Matrix4 viewProjection = camera.ProjectionMatrix(viewSize.x / std::max(viewSize.y, 1.0f)) * view;
    int seen = BatchFor(camera, view, ViewFrustum(viewProjection), viewSize);
    m_Meshes.Begin(viewProjection, m_LightDirection);
    for (const auto& [key, instances] : m_Batches) {
        m_Meshes.Draw(m_Shapes.Get(key.first, key.second), instances);
    }
    m_Meshes.End();
    // Particles test against the depth the meshes have just written, so they have to come second.
    m_Particles.Draw(camera, viewProjection);
    return seen;
}

void ScenePass::DrawLabels(const Camera& camera, Vec2 viewSize, ImDrawList& overlay, ImFont& font,
                           const AstralGlyphs& astral) const {
    // Laid out at a fixed pixel size, then every vertex is carried onto the label's plane in the
    // world and projected, so a label keeps its own turn when it is not a billboard.
    constexpr float layoutSize = 32.0f;
    // The text is first laid out at the overlay's origin, and ImGui drops glyphs outside the clip
    // rectangle, so a narrower one could lose letters before they are moved into place.
    overlay.PushClipRect({-1e5f, -1e5f}, {1e5f, 1e5f}, false);
    const Camera::ScreenProjector project = camera.ProjectorFor(viewSize);
    for (const TextLabel3D* label : TextLabel3D::ActiveLabels()) {
        Vec3 centre = label->GetNode()->WorldPosition();
        if (project(centre).z <= camera.NearPlane()) {
            continue;
        }
        std::string buffer;
        const std::string_view text = astral.AtlasText(label->GetText(), buffer);
        ImVec2 size = font.CalcTextSizeA(layoutSize, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
        TextLabel3D::Axes axes = label->AxesFor(*camera.GetNode());
        // A label of size 0.5 gives 0.5 / 32 = 0.015625 units per pixel, so the left edge of a
        // text 100 pixels wide lands 50 * 0.015625 = 0.78 units left of the centre.
        float unitsPerPixel = label->Size() / layoutSize;
        int first = overlay.VtxBuffer.Size;
        overlay.AddText(&font, layoutSize, {0, 0}, ToImColor(label->GetColor()), text.data(),
                        text.data() + text.size());
        // Starts at the first vertex this label added, so earlier overlay content stays where it
        // is.
        for (int i = first; i < overlay.VtxBuffer.Size; ++i) {
            ImVec2& position = overlay.VtxBuffer[i].pos;
            Vec3 world = centre + axes.right * ((position.x - size.x / 2) * unitsPerPixel) +
                         axes.up * ((size.y / 2 - position.y) * unitsPerPixel);
            Vec3 screen = project(world);
            // The projected y grows upwards, the overlay's downwards.
            position = {screen.x, viewSize.y - screen.y};
        }
    }
    overlay.PopClipRect();
}

} // namespace engine
