#pragma once

#include "engine/math/Vec3.h"
#include "engine/nav/NavMeshBuilder.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

// A point on the mesh together with the polygon it lies in.
struct NavLocation {
    std::uint64_t polygon = 0;
    Vec3 position;
};

// A walkable surface built from ground and obstacles, and the queries an agent needs on it.
class NavMesh {
public:
    // Nothing (and a log line) when the input has nothing walkable.
    static std::unique_ptr<NavMesh> Build(const NavMeshInput& input);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavMeshSettings& Settings() const { return m_Settings; }

    // The nearest point of the mesh within the search box around the point (half sizes).
    std::optional<NavLocation> NearestLocation(Vec3 point, Vec3 searchHalfExtents) const;
    // The nearest point within the default search box: a few agent radii across, an agent height up and down.
    std::optional<NavLocation> NearestLocation(Vec3 point) const;
    // The corners of the shortest path, start and end included; nothing when the end cannot be reached.
    std::optional<std::vector<Vec3>> FindPath(const NavLocation& start, const NavLocation& end) const;
    // Slides from the start towards the target along the surface, stopping at walls and edges.
    NavLocation MoveAlongSurface(const NavLocation& start, Vec3 target) const;

private:
    NavMesh(NavMeshBuilder::NavMeshPointer mesh,
            std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query,
            const NavMeshSettings& settings);

    float HeightAt(const NavLocation& location) const;

    NavMeshBuilder::NavMeshPointer m_Mesh;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> m_Query;
    std::unique_ptr<dtQueryFilter> m_Filter;
    NavMeshSettings m_Settings;
};

} // namespace engine
