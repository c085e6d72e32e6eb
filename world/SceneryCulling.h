#pragma once

#include "engine/core/NodeRef.h"
#include "engine/math/Vec3.h"

#include <vector>

namespace engine {
class Node;
}

// Hides the terrain's pieces far from the avatar, so the cameras draw what they can see: every
// child of the terrain's groups (a tree, a house, a rock), and every piece of a wall, since walls
// run across the whole map.
class SceneryCulling {
public:
    static constexpr float kShowDistance = 60;

    void Collect(engine::Node& terrain);
    void ShowAround(Vec3 center);
    // Everything back, for a bake of the walkable mesh that must see every collider.
    void ShowAll();

private:
    std::vector<engine::NodeRef> m_Pieces;
};
