/*
 * Finds the nearest enabled box collider along a ray by testing them one after another. The test
 * uses upright world bounds, so a turned box is hit on the box around it.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// The distance along a unit ray at which it meets the box (slab test), if it does.
std::optional<float> Intersect(const Bounds& box, Vec3 origin, Vec3 direction) {
    float nearest = -1e30f;
    float farthest = 1e30f;
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float lo[3] = {box.min.x, box.min.y, box.min.z};
    const float hi[3] = {box.max.x, box.max.y, box.max.z};
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this pair of planes, the ray is either between them all along or misses;
        // dividing by such a small number would be useless.
        if (std::fabs(d[axis]) < 1e-8f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis])
                return std::nullopt;
            continue;
        }
        float t1 = (lo[axis] - o[axis]) / d[axis];
        float t2 = (hi[axis] - o[axis]) / d[axis];
        // A ray running towards lower coordinates meets the upper plane first.
        if (t1 > t2)
            std::swap(t1, t2);
        // The ray is inside the box only while it is inside all three slabs: spans of 2 to 5 and 3
        // to 9 leave 3 to 5, while 2 to 5 and 6 to 9 leave nothing.
        nearest = std::max(nearest, t1);
        farthest = std::min(farthest, t2);
        if (nearest > farthest)
            return std::nullopt;
    }
    if (farthest < 0)
        return std::nullopt;
    // A negative entry means the ray starts inside: with -1 and 3 the answer is the exit at 3.
    return nearest >= 0 ? nearest : farthest;
}

} // namespace

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance) {
    if (direction.Length() <= 0)
        return std::nullopt;
    // With unit length, the distances from Intersect are world units and can be compared with
    // maxDistance.
    Vec3 unit = direction.Normalized();
    std::optional<RaycastHit> best;
    for (BoxCollider* collider : BoxCollider::ActiveColliders()) {
        std::optional<float> distance = Intersect(collider->WorldBounds(), origin, unit);
        // A hit exactly at maxDistance counts, and of two equally near boxes the first in the list
        // wins.
        if (!distance || *distance > maxDistance || (best && best->distance <= *distance))
            continue;
        best = RaycastHit{collider, collider->GetNode(), *distance, origin + unit * *distance};
    }
    return best;
}

} // namespace engine
