#pragma once

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshInput.h"

#include <memory>

namespace engine {

class Node;

// Bakes a scene's walkable geometry at load: the top faces of the walkable box colliders below
// the root are the ground, every other box collider below it an obstacle.
class SceneNavMesh {
public:
    static NavMeshInput Collect(const Node& root, const NavMeshSettings& settings = {});
    // Nothing (and a log line) when the root holds no walkable ground.
    static std::unique_ptr<NavMesh> Bake(const Node& root, const NavMeshSettings& settings = {});
};

} // namespace engine
