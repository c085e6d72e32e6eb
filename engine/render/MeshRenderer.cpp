#include "engine/render/MeshRenderer.h"

#include "engine/core/Node.h"
#include "engine/prefab/JsonMath.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<MeshRenderer*>& Enabled() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

} // namespace

std::vector<MeshRenderer*> MeshRenderer::ActiveRenderers() {
    return Enabled();
}

const Matrix4& MeshRenderer::WorldMatrix() const {
    Refresh();
    return m_World;
}

const BoundingSphere& MeshRenderer::WorldBounds() const {
    Refresh();
    return m_Bounds;
}

void MeshRenderer::Refresh() const {
    uint64_t version = GetNode()->TransformVersion();
    if (version == m_CachedAt)
        return;
    m_World = GetNode()->WorldMatrix();
    float largestScale = 0;
    for (int column = 0; column < 3; ++column)
        largestScale = std::max(
            largestScale, Vec3{m_World.At(0, column), m_World.At(1, column), m_World.At(2, column)}.Length());
    m_Bounds = {m_World.GetTranslation(), largestScale * BoundingRadius(m_Shape)};
    m_CachedAt = version;
}

void MeshRenderer::OnEnable() {
    Enabled().push_back(this);
}

void MeshRenderer::OnDisable() {
    std::erase(Enabled(), this);
}

void MeshRenderer::LoadSettings(const nlohmann::json& settings) {
    std::string shape;
    ReadSetting(settings, "shape", shape);
    SetShape(ParseMeshShape(shape).value_or(m_Shape));
    ReadSetting(settings, "color", m_Color);
}

void MeshRenderer::SaveSettings(nlohmann::json& settings) const {
    settings["shape"] = MeshShapeName(m_Shape);
    settings["color"] = m_Color;
}

} // namespace engine
