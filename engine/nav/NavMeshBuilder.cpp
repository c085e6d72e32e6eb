/*
 * Turns ground triangles and obstacle boxes into a one-tile Detour mesh. Build checks the input,
 * MakeConfig converts world lengths into cells, BuildWalkableCells rasterizes the ground and
 * removes what the agent cannot use, BuildPolygons traces the remaining cells into polygons, and
 * MakeDetourMesh packs these for Detour. Each stage needs the result of the one before and logs
 * its own failure, so Build just passes the null on. The intermediate Recast objects sit in owning
 * pointers and are released on every way out.
 */
#include "engine/nav/NavMeshBuilder.h"

#include "base/Log.h"

#include <cmath>
#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>
#include <string>
#include <vector>

namespace engine {

namespace {

// Makes a deleter type out of a Recast free function, since what Recast allocates has to go back
// through its own matching function.
template <auto Free> struct RecastDeleter {
    template <typename T> void operator()(T* object) const { Free(object); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastDeleter<rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastDeleter<rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastDeleter<rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcFreePolyMeshDetail>>;

// Detour's default query filter accepts a polygon only if it has at least one flag set, so
// walkable polygons need a nonzero value.
constexpr unsigned short WalkableFlag = 1;

// Returns false so that a bool step can log and leave in one statement; steps that return a
// pointer call it and then return null.
bool Failed(const char* step) {
    Log::Error(std::string("navigation mesh: ") + step + " failed");
    return false;
}

// Needs at least one vertex, which Build has checked. Height and radius round up and climb rounds
// down, so rounding never lets the agent in where it does not fit: with the defaults, a radius of
// 0.5 over cells of 0.2 is 2.5 and becomes 3 cells.
rcConfig MakeConfig(const NavMeshInput& input) {
    const NavMeshSettings& s = input.settings;
    rcConfig config{};
    config.cs = s.cellSize;
    config.ch = s.cellHeight;
    config.walkableSlopeAngle = s.maxSlopeDegrees;
    config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    config.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    config.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    config.maxSimplificationError = 1.3f;
    // Region areas count cells, not world units: 64 cells of 0.2 by 0.2 are 2.56 square units.
    // Isolated regions below the minimum are dropped, and regions below the merge size are joined
    // to neighbours where possible.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = 6;
    // Unlike the cell counts above, the two detail values are world lengths; six cells of 0.2 give
    // a sample every 1.2 units.
    config.detailSampleDist = 6.0f * s.cellSize;
    config.detailSampleMaxError = s.cellHeight;
    const float* vertices = &input.vertices[0].x;
    rcCalcBounds(vertices, static_cast<int>(input.vertices.size()), config.bmin, config.bmax);
    // The bounds come from the ground vertices alone, so flat ground would give a box without
    // height. This leaves room for a standing agent above the highest point.
    config.bmax[1] += s.agentHeight;
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

// The walkable cells of the ground with the obstacles cut out and the agent's radius eroded away.
CompactHeightfield BuildWalkableCells(rcContext& context, const rcConfig& config, const NavMeshInput& input) {
    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin,
                                       config.bmax, config.cs, config.ch)) {
        Failed("heightfield");
        return nullptr;
    }
    const float* vertices = &input.vertices[0].x;
    int vertexCount = static_cast<int>(input.vertices.size());
    int triangleCount = static_cast<int>(input.triangles.size() / 3);
    // Marking only upgrades triangles that face up and are within the slope limit. The others keep
    // the null area but are still rasterized, so steep ground blocks instead of leaving a gap. A
    // triangle wound clockwise seen from above faces down and is not walkable.
    std::vector<unsigned char> areas(triangleCount, RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices, vertexCount,
                            input.triangles.data(), triangleCount, areas.data());
    if (!rcRasterizeTriangles(&context, vertices, vertexCount, input.triangles.data(), areas.data(),
                              triangleCount, *solid, config.walkableClimb)) {
        Failed("rasterization");
        return nullptr;
    }
    // This filter can make low steps walkable again, so it runs before the two that take away
    // ledges and spots without headroom; otherwise it could undo their work.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    CompactHeightfield cells(rcAllocCompactHeightfield());
    if (!cells ||
        !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *cells)) {
        Failed("compact heightfield");
        return nullptr;
    }
    // Obstacles are not rasterized, so they bring no walkable top of their own; they only clear
    // the cells inside the box. This must come before the erosion, which then keeps the agent's
    // radius away from the boxes as well as from the edges of the ground.
    for (const NavBox& box : input.obstacles) {
        rcMarkBoxArea(&context, &box.min.x, &box.max.x, RC_NULL_AREA, *cells);
    }
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *cells)) {
        Failed("erosion");
        return nullptr;
    }
    return cells;
}

// Fills the caller's polygons and detail in place. The order is fixed: regions grow from the
// distance field and are written into the cells, contours follow the regions, polygons are cut
// from the contours, and the detail mesh takes its heights from the cells again.
bool BuildPolygons(rcContext& context, const rcConfig& config, rcCompactHeightfield& cells,
                   rcPolyMesh& polygons, rcPolyMeshDetail& detail) {
    if (!rcBuildDistanceField(&context, cells) ||
        !rcBuildRegions(&context, cells, 0, config.minRegionArea, config.mergeRegionArea)) {
        return Failed("regions");
    }
    ContourSet contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&context, cells, config.maxSimplificationError, config.maxEdgeLen, *contours)) {
        return Failed("contours");
    }
    if (!rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, polygons)) {
        return Failed("polygons");
    }
    if (!rcBuildPolyMeshDetail(&context, polygons, cells, config.detailSampleDist,
                               config.detailSampleMaxError, detail)) {
        return Failed("detail polygons");
    }
    return true;
}

NavMeshBuilder::NavMeshPointer MakeDetourMesh(const NavMeshSettings& settings, const rcConfig& config,
                                              rcPolyMesh& polygons, const rcPolyMeshDetail& detail) {
    // Recast leaves the polygon flags at zero for the caller to fill in. Without this loop the
    // query filter would reject the whole mesh.
    for (int i = 0; i < polygons.npolys; ++i) {
        polygons.flags[i] = polygons.areas[i] == RC_WALKABLE_AREA ? WalkableFlag : 0;
    }
    dtNavMeshCreateParams params{};
    params.verts = polygons.verts;
    params.vertCount = polygons.nverts;
    params.polys = polygons.polys;
    params.polyAreas = polygons.areas;
    params.polyFlags = polygons.flags;
    params.polyCount = polygons.npolys;
    params.nvp = polygons.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // Detour expects these three in world units, so they come from the settings and not from the
    // config, where a height of 2 is already 20 cells.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, polygons.bmin);
    rcVcopy(params.bmax, polygons.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    // The tree lets box searches, such as the one for the nearest polygon, skip most of the tile.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Failed("detour data");
        return nullptr;
    }
    NavMeshBuilder::NavMeshPointer mesh(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA a successful init makes the mesh the owner of the data. After a
    // failed one it still belongs to this function and is freed here.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        Failed("detour mesh");
        return nullptr;
    }
    return mesh;
}

} // namespace

void NavMeshBuilder::NavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

NavMeshBuilder::NavMeshPointer NavMeshBuilder::Build(const NavMeshInput& input) {
    // MakeConfig reads the first vertex and Recast uses the indices unchecked, so both checks have
    // to come before any other step.
    if (input.vertices.empty() || input.triangles.size() < 3 || input.triangles.size() % 3 != 0) {
        Failed("input (no ground)");
        return nullptr;
    }
    for (int index : input.triangles) {
        if (index < 0 || index >= static_cast<int>(input.vertices.size())) {
            Failed("input (triangle index out of range)");
            return nullptr;
        }
    }
    // Switches off Recast's own log and timers; failures are reported through Failed.
    rcContext context(false);
    rcConfig config = MakeConfig(input);
    CompactHeightfield cells = BuildWalkableCells(context, config, input);
    PolyMesh polygons(rcAllocPolyMesh());
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    // The null tests come first because the call dereferences all three pointers.
    if (!cells || !polygons || !detail || !BuildPolygons(context, config, *cells, *polygons, *detail)) {
        return nullptr;
    }
    // Every step can succeed and still leave nothing: a strip 1 unit wide is 5 cells across, and
    // eroding 3 from each side removes it all.
    if (polygons->npolys == 0) {
        Failed("input (nothing walkable)");
        return nullptr;
    }
    return MakeDetourMesh(input.settings, config, *polygons, *detail);
}

} // namespace engine
