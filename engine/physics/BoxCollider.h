#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

#include <cstdint>
#include <vector>

namespace engine {

// The axis-aligned box around its node's unit box (centre and size in local units, turned and
// scaled with the node), for ray casts and for baking the walkable ground and the obstacles.
struct Bounds {
    Vec3 min;
    Vec3 max;
};

class BoxCollider : public Component {
public:
    Vec3 Center() const { return m_Center; }
    void SetCenter(Vec3 center) {
        m_Center = center;
        m_BoundsAt = 0;
    }
    Vec3 Size() const { return m_Size; }
    void SetSize(Vec3 size) {
        m_Size = size;
        m_BoundsAt = 0;
    }

    // Ground one stands on (its top face is walked on), rather than an obstacle.
    bool Walkable() const { return m_Walkable; }
    void SetWalkable(bool walkable) { m_Walkable = walkable; }

    // Kept until the node moves.
    const Bounds& WorldBounds() const;

    static const std::vector<BoxCollider*>& ActiveColliders();

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec3 m_Center;
    Vec3 m_Size = Vec3::One();
    bool m_Walkable = false;
    mutable uint64_t m_BoundsAt = 0;
    mutable Bounds m_Bounds;
};

} // namespace engine
