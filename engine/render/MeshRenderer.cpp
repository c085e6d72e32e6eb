#include "engine/render/MeshRenderer.h"

#include "engine/prefab/JsonMath.h"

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

void MeshRenderer::OnEnable() {
    Enabled().push_back(this);
}

void MeshRenderer::OnDisable() {
    std::erase(Enabled(), this);
}

void MeshRenderer::LoadSettings(const nlohmann::json& settings) {
    std::string shape;
    ReadSetting(settings, "shape", shape);
    m_Shape = ParseMeshShape(shape).value_or(m_Shape);
    ReadSetting(settings, "color", m_Color);
}

void MeshRenderer::SaveSettings(nlohmann::json& settings) const {
    settings["shape"] = MeshShapeName(m_Shape);
    settings["color"] = m_Color;
}

} // namespace engine
