/*
 * Answers an agent's questions about a Detour mesh: where the nearest walkable point is, which
 * corners lead to a goal and how far a step can slide. NearestLocation turns a free point into a
 * location with its polygon, and FindPath and MoveAlongSurface start from that polygon instead of
 * searching for it again. The queries share one Detour query object, whose node pool they
 * overwrite, so despite being const they must not run at the same time on several threads.
 */
#include "engine/nav/NavMesh.h"

#include "base/Log.h"

#include <algorithm>
#include <cmath>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

namespace engine {

// Detour reads and writes points as three packed floats.
static_assert(sizeof(Vec3) == 3 * sizeof(float));

namespace {

// The size of the query's node pool. A search that runs out of nodes yields only a partial path,
// which FindPath turns down.
constexpr int MaxSearchNodes = 4096;
constexpr int MaxPathPolygons = 512;
constexpr int MaxVisitedPolygons = 32;

} // namespace

std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshInput& input) {
    NavMeshBuilder::NavMeshPointer mesh = NavMeshBuilder::Build(input);
    if (!mesh) {
        return nullptr;
    }
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query(dtAllocNavMeshQuery(),
                                                                     dtFreeNavMeshQuery);
    // The query keeps a plain pointer to the mesh. Moving the owner into the NavMesh below does
    // not change the mesh's address, and m_Query is declared after m_Mesh, so it is destroyed
    // first.
    if (!query || dtStatusFailed(query->init(mesh.get(), MaxSearchNodes))) {
        Log::Error("navigation mesh: query failed");
        return nullptr;
    }
    return std::unique_ptr<NavMesh>(new NavMesh(std::move(mesh), std::move(query), input.settings));
}

NavMesh::NavMesh(NavMeshBuilder::NavMeshPointer mesh,
                 std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query,
                 const NavMeshSettings& settings)
    : m_Mesh(std::move(mesh)), m_Query(std::move(query)), m_Filter(std::make_unique<dtQueryFilter>()),
      m_Settings(settings) {}

// Defined here because the header only forward-declares dtQueryFilter, and deleting m_Filter needs
// the complete type.
NavMesh::~NavMesh() = default;

std::optional<NavLocation> NavMesh::NearestLocation(Vec3 point) const {
    // Half sizes, with a floor for small agents: a radius of 0.5 searches 2 units to each side,
    // while a radius of 0.2 would give 0.8 and gets 1.
    float across = std::max(4.0f * m_Settings.agentRadius, 1.0f);
    return NearestLocation(point, {across, m_Settings.agentHeight, across});
}

std::optional<NavLocation> NavMesh::NearestLocation(Vec3 point, Vec3 searchHalfExtents) const {
    dtPolyRef polygon = 0;
    NavLocation location;
    dtStatus status = m_Query->findNearestPoly(&point.x, &searchHalfExtents.x, m_Filter.get(), &polygon,
                                               &location.position.x);
    // Detour clamps a search box that misses the mesh onto its bounds, so check the answer.
    Vec3 offset = location.position - point;
    bool inBox = std::abs(offset.x) <= searchHalfExtents.x && std::abs(offset.y) <= searchHalfExtents.y &&
                 std::abs(offset.z) <= searchHalfExtents.z;
    // Detour counts a search that finds nothing as a success with polygon 0, so the status alone
    // is not enough.
    if (dtStatusFailed(status) || polygon == 0 || !inBox) {
        return std::nullopt;
    }
    location.polygon = polygon;
    return location;
}

std::optional<std::vector<Vec3>> NavMesh::FindPath(const NavLocation& start, const NavLocation& end) const {
    dtPolyRef corridor[MaxPathPolygons];
    int corridorSize = 0;
    dtStatus status = m_Query->findPath(
        static_cast<dtPolyRef>(start.polygon), static_cast<dtPolyRef>(end.polygon), &start.position.x,
        &end.position.x, m_Filter.get(), corridor, &corridorSize, MaxPathPolygons);
    // When the end is out of reach, Detour still succeeds with a corridor to the polygon closest
    // to it. Only a corridor whose last polygon is the end's own is a full path; one cut off at
    // MaxPathPolygons is turned down by the same test.
    if (dtStatusFailed(status) || corridorSize == 0 || corridor[corridorSize - 1] != end.polygon) {
        return std::nullopt;
    }
    // Detour writes the corners straight into the vector's memory, so it is sized to the limit
    // first and cut to the real count afterwards.
    std::vector<Vec3> corners(MaxPathPolygons);
    int cornerCount = 0;
    status = m_Query->findStraightPath(&start.position.x, &end.position.x, corridor, corridorSize,
                                       &corners[0].x, nullptr, nullptr, &cornerCount, MaxPathPolygons);
    if (dtStatusFailed(status) || cornerCount == 0) {
        return std::nullopt;
    }
    corners.resize(cornerCount);
    return corners;
}

NavLocation NavMesh::MoveAlongSurface(const NavLocation& start, Vec3 target) const {
    dtPolyRef visited[MaxVisitedPolygons];
    int visitedCount = 0;
    NavLocation result = start;
    dtStatus status = m_Query->moveAlongSurface(static_cast<dtPolyRef>(start.polygon), &start.position.x,
                                                &target.x, m_Filter.get(), &result.position.x, visited,
                                                &visitedCount, MaxVisitedPolygons);
    // On failure the agent simply stays where it was, so the caller gets a usable location either
    // way.
    if (dtStatusFailed(status) || visitedCount == 0) {
        return start;
    }
    // The visited polygons are listed in order, so the last one holds the end point. It must be
    // set before the height is read, because HeightAt looks the height up in that polygon; the
    // slide itself does not fit y to the surface.
    result.polygon = visited[visitedCount - 1];
    result.position.y = HeightAt(result);
    return result;
}

float NavMesh::HeightAt(const NavLocation& location) const {
    // Stays the result when Detour finds no height at this point, which is why the status is not
    // checked.
    float height = location.position.y;
    m_Query->getPolyHeight(static_cast<dtPolyRef>(location.polygon), &location.position.x, &height);
    return height;
}

} // namespace engine
