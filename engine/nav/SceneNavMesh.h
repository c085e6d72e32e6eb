#pragma once

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshInput.h"

#include <memory>
#include <vector>

namespace engine {

class Node;

// Bakes a scene's walkable geometry at load: the top faces of the walkable box colliders below
// the root are the ground, every other box collider below it an obstacle.
class SceneNavMesh {
public:
    static NavMeshInput Collect(const Node& root, const NavMeshSettings& settings = {});
    // The same over several roots (the ground and what stands on it elsewhere in the scene).
    static NavMeshInput Collect(const std::vector<const Node*>& roots, const NavMeshSettings& settings = {});
    // Nothing (and a log line) when the roots hold no walkable ground.
    static std::unique_ptr<NavMesh> Bake(const Node& root, const NavMeshSettings& settings = {});
    static std::unique_ptr<NavMesh> Bake(const std::vector<const Node*>& roots,
                                         const NavMeshSettings& settings = {});
};

} // namespace engine
