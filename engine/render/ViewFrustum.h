#pragma once

#include "engine/math/Matrix4.h"

#include <array>

namespace engine {

// A ball around what a mesh covers in the world.
struct BoundingSphere {
    Vec3 centre;
    float radius = 0;
};

// The six planes a view sees between, taken from its view-projection matrix, to leave out what
// lies wholly outside before it costs the rasteriser anything.
class ViewFrustum {
public:
    explicit ViewFrustum(const Matrix4& viewProjection);

    // False only when the sphere lies wholly outside one of the planes.
    bool Overlaps(const BoundingSphere& sphere) const;

private:
    struct Plane {
        Vec3 normal;
        float offset = 0;
    };
    std::array<Plane, 6> m_Planes;
};

} // namespace engine
