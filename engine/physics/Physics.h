#pragma once

#include "engine/math/Vec3.h"

#include <optional>

namespace engine {

class BoxCollider;
class Node;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Node* node = nullptr;
    float distance = 0;
    Vec3 point;
};

// Ray casts against the enabled box colliders.
class Physics {
public:
    // The nearest collider the ray meets within the distance; a ray starting inside a box meets
    // it where it leaves. The direction need not be of unit length.
    static std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance);
};

} // namespace engine
