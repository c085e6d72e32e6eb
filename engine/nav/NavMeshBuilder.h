#pragma once

#include "engine/nav/NavMeshInput.h"

#include <memory>

class dtNavMesh;

namespace engine {

// Runs Recast over the input and hands the single-tile result to Detour.
class NavMeshBuilder {
public:
    struct NavMeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    using NavMeshPointer = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

    // Nothing (and a log line naming the failed step) when the input yields no walkable polygon.
    static NavMeshPointer Build(const NavMeshInput& input);
};

} // namespace engine
