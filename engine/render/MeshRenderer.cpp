/*
 * Keeps the process-wide list of enabled mesh renderers and caches each one's bounding ball.
 * Enabling appends to the list and records the slot, disabling blanks that slot, and the next read
 * closes the gaps and renumbers. The bounds are worked out on demand and reused until the node's
 * transform version or the shape changes.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Node.h"
#include "engine/prefab/JsonMath.h"

#include <algorithm>

namespace engine {

namespace {

// The enabled renderers in the order they were enabled. A disabled one leaves a hole, closed when
// the list is next read, so that scenery culled in bulk costs no search.
struct EnabledList {
    std::vector<MeshRenderer*> renderers;
    size_t holes = 0;
};

EnabledList& Enabled() {
    static EnabledList list;
    return list;
}

} // namespace

const std::vector<MeshRenderer*>& MeshRenderer::ActiveRenderers() {
    EnabledList& list = Enabled();
    if (list.holes > 0) {
        size_t kept = 0;
        for (MeshRenderer* renderer : list.renderers)
            if (renderer) {
                // The slot has to follow the move, or a later OnDisable would blank another
                // renderer's entry. Writing in place is possible because kept never passes the
                // position being read, and the order survives: A, null, B becomes A, B with B's
                // slot going from 2 to 1.
                renderer->m_Slot = kept;
                list.renderers[kept++] = renderer;
            }
        list.renderers.resize(kept);
        list.holes = 0;
    }
    return list.renderers;
}

const Matrix4& MeshRenderer::WorldMatrix() const {
    return GetNode()->WorldMatrix();
}

const BoundingSphere& MeshRenderer::WorldBounds() const {
    Refresh();
    return m_Bounds;
}

void MeshRenderer::Refresh() const {
    uint64_t version = GetNode()->TransformVersion();
    // SetShape puts m_CachedAt back to 0 to force a new measurement, which relies on 0 not being a
    // version the node reports.
    if (version == m_CachedAt)
        return;
    const Matrix4& world = GetNode()->WorldMatrix();
    // The first three columns' lengths are the scales along the mesh's axes. A ball must cover the
    // longest, so a box scaled by 1, 2, 1 gets radius 2 * 0.866 = 1.73.
    float largestScale = 0;
    for (int column = 0; column < 3; ++column)
        largestScale = std::max(largestScale,
                                Vec3{world.At(0, column), world.At(1, column), world.At(2, column)}.Length());
    m_Bounds = {world.GetTranslation(), largestScale * BoundingRadius(m_Shape)};
    m_CachedAt = version;
}

void MeshRenderer::OnEnable() {
    m_Slot = Enabled().renderers.size();
    Enabled().renderers.push_back(this);
}

void MeshRenderer::OnDisable() {
    Enabled().renderers[m_Slot] = nullptr;
    ++Enabled().holes;
}

void MeshRenderer::LoadSettings(const nlohmann::json& settings) {
    std::string shape;
    ReadSetting(settings, "shape", shape);
    // An unknown name keeps the current shape.
    SetShape(ParseMeshShape(shape).value_or(m_Shape));
    ReadSetting(settings, "color", m_Color);
}

void MeshRenderer::SaveSettings(nlohmann::json& settings) const {
    settings["shape"] = MeshShapeName(m_Shape);
    settings["color"] = m_Color;
}

} // namespace engine
