#include "engine/render/ViewFrustum.h"

namespace engine {

ViewFrustum::ViewFrustum(const Matrix4& viewProjection) {
    // A point is inside when -w <= x, y, z <= w in clip space: each bound is the last row of the
    // matrix plus or minus one of the others.
    const Matrix4& m = viewProjection;
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            float sign = side == 0 ? 1.0f : -1.0f;
            Vec3 normal{m.At(3, 0) + sign * m.At(axis, 0), m.At(3, 1) + sign * m.At(axis, 1),
                        m.At(3, 2) + sign * m.At(axis, 2)};
            float offset = m.At(3, 3) + sign * m.At(axis, 3);
            float length = normal.Length();
            m_Planes[axis * 2 + side] = length > 0 ? Plane{normal / length, offset / length} : Plane{};
        }
    }
}

bool ViewFrustum::Overlaps(const BoundingSphere& sphere) const {
    for (const Plane& plane : m_Planes)
        if (Vec3::Dot(plane.normal, sphere.centre) + plane.offset < -sphere.radius)
            return false;
    return true;
}

} // namespace engine
