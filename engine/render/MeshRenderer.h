#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/ViewFrustum.h"

namespace engine {

// Shows a procedural mesh in a colour at its node's world transform (the node's scale sizes it).
class MeshRenderer : public Component {
public:
    MeshShape Shape() const { return m_Shape; }
    void SetShape(MeshShape shape) {
        m_Shape = shape;
        m_CachedAt = 0;
    }
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }

    // The node's world transform, and the ball around the mesh there, kept until the node moves.
    const Matrix4& WorldMatrix() const;
    const BoundingSphere& WorldBounds() const;

    // Every enabled renderer in the loaded scenes, for a backend's frame. It changes as renderers
    // are enabled and disabled, so it is read, not kept.
    static const std::vector<MeshRenderer*>& ActiveRenderers();

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh() const;

    MeshShape m_Shape = MeshShape::Box;
    Color m_Color = Color::White();
    // Where the renderer stands in the list of enabled ones.
    size_t m_Slot = 0;
    mutable uint64_t m_CachedAt = 0;
    mutable BoundingSphere m_Bounds;
};

} // namespace engine
