/*
 * Gives each box collider its upright world box, and keeps the list of enabled colliders that ray
 * casts go through. The box is computed on demand and cached against the node's transform version,
 * so repeated queries on a resting node cost only a comparison.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Node.h"
#include "engine/prefab/JsonMath.h"

#include <algorithm>

namespace engine {

namespace {

// A local static is built on first use, so the list exists whenever the first collider registers.
// It holds plain pointers and owns none of them.
std::vector<BoxCollider*>& Registry() {
    static std::vector<BoxCollider*> colliders;
    return colliders;
}

} // namespace

const Bounds& BoxCollider::WorldBounds() const {
    uint64_t version = GetNode()->TransformVersion();
    if (version == m_BoundsAt)
        return m_Bounds;
    m_BoundsAt = version;
    const Matrix4& world = GetNode()->WorldMatrix();
    Vec3 half = m_Size * 0.5f;
    // Starts inside out, so the first corner replaces both limits.
    Bounds bounds{{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
    // The three bits of the index pick the sign on each axis: corner 5 is binary 101, so +x, -y,
    // +z. All eight are needed, since after a rotation any of them can be the outermost.
    for (int corner = 0; corner < 8; ++corner) {
        Vec3 local{m_Center.x + ((corner & 1) ? half.x : -half.x),
                   m_Center.y + ((corner & 2) ? half.y : -half.y),
                   m_Center.z + ((corner & 4) ? half.z : -half.z)};
        Vec3 p = world.TransformPoint(local);
        bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y), std::min(bounds.min.z, p.z)};
        bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y), std::max(bounds.max.z, p.z)};
    }
    m_Bounds = bounds;
    return m_Bounds;
}

const std::vector<BoxCollider*>& BoxCollider::ActiveColliders() {
    return Registry();
}

void BoxCollider::OnEnable() {
    Registry().push_back(this);
}

void BoxCollider::OnDisable() {
    // Has to undo OnEnable before the collider goes away, or ray casts would follow a dangling
    // pointer.
    std::erase(Registry(), this);
}

void BoxCollider::LoadSettings(const nlohmann::json& settings) {
    ReadSetting(settings, "center", m_Center);
    ReadSetting(settings, "size", m_Size);
    ReadSetting(settings, "walkable", m_Walkable);
}

void BoxCollider::SaveSettings(nlohmann::json& settings) const {
    settings["center"] = {m_Center.x, m_Center.y, m_Center.z};
    settings["size"] = {m_Size.x, m_Size.y, m_Size.z};
    settings["walkable"] = m_Walkable;
}

} // namespace engine
