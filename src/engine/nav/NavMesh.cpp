/*
 * Bakes a walkable mesh from triangles and answers nearest-point and path queries on it. Bake runs
 * Recast's stages in order, from voxels to regions to contours to polygons, each reading what the
 * one before produced, then packs the polygons into a Detour mesh with a query object. The first
 * stage to fail ends the bake with an error. NearestPoint and FindPath go through that query and
 * answer with nothing when no polygon is in reach.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <cmath>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <fmt/format.h>

namespace hh {
namespace {

constexpr unsigned short kWalkableFlag = 1; // polygons the default query filter accepts
// Caps both the polygons of a path and its corners.
constexpr int kMaxPathPolygons = 256;

/// Recast's intermediate results, freed with their own functions.
struct RecastBuild {
    // Allocated with the struct and freed by its destructor, so each early return in Bake releases
    // them all. Copying is deleted because two owners would free the same pointers.
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polygons = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();

    RecastBuild() = default;
    RecastBuild(const RecastBuild&) = delete;
    RecastBuild& operator=(const RecastBuild&) = delete;
    ~RecastBuild() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polygons);
        rcFreePolyMeshDetail(detail);
    }
};

// The step completes the phrase "could not ...", so pass a bare verb phrase such as "build
// polygons".
Error BakeFailed(const char* step) { return Error{fmt::format("navigation mesh: Recast could not {}", step)}; }

} // namespace

Result<std::unique_ptr<NavMesh>> NavMesh::Bake(const NavGeometry& geometry, const NavBakeSettings& settings) {
    // Also guarantees that vertices[0] exists when its address is taken below.
    if (geometry.Empty())
        return Error{"navigation mesh: no solid static box colliders to bake from"};
    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.agentMaxSlope;
    // Recast wants these in whole cells. Height and radius round up and climb rounds down, so the
    // mesh never promises more room than the agent has: with cells of 0.25, height 1.8 becomes 8,
    // climb 0.4 becomes 1 and radius 0.4 becomes 2.
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    // Twelve world units expressed in cells, so 48 for a cell size of 0.25.
    config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
    config.maxSimplificationError = 1.3f;
    // Region areas are counted in cells: isolated regions under 64 are dropped, and those under
    // 400 are merged into a neighbour where possible.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    // Six is the most vertices Detour accepts in a polygon; a higher value would make
    // dtCreateNavMeshData fail.
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = config.cs * 6.0f;
    config.detailSampleMaxError = config.ch;

    // Recast reads packed floats, which works because a glm::vec3 is three floats in a row.
    const float* vertices = &geometry.vertices[0].x;
    const int vertexCount = static_cast<int>(geometry.vertices.size());
    const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
    rcCalcBounds(vertices, vertexCount, config.bmin, config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    rcContext context(false);
    RecastBuild build;
    if (!rcCreateHeightfield(&context, *build.solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                             config.ch))
        return BakeFailed("make its heightfield");
    // Zero means not walkable. The next call marks only triangles whose normal points up within
    // the slope limit, so the outward winding from NavGeometry keeps the undersides of boxes out.
    std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), 0);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices, vertexCount, geometry.triangles.data(),
                            triangleCount, areas.data());
    if (!rcRasterizeTriangles(&context, vertices, vertexCount, geometry.triangles.data(), areas.data(), triangleCount,
                              *build.solid, config.walkableClimb))
        return BakeFailed("rasterise the geometry");
    // Runs first because it can make a span walkable again when it lies within climbing height of
    // a walkable one below; after the other two filters it could bring back spans they had
    // removed.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *build.solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *build.solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *build.solid);
    if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *build.solid,
                                   *build.compact))
        return BakeFailed("compact the heightfield");
    // Shrinks the walkable area by the agent's radius, so later queries can treat the agent as a
    // point.
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *build.compact))
        return BakeFailed("keep the agent's radius off the walls");
    // The regions are grown from the distance field, so it has to be built first.
    if (!rcBuildDistanceField(&context, *build.compact) ||
        !rcBuildRegions(&context, *build.compact, 0, config.minRegionArea, config.mergeRegionArea))
        return BakeFailed("split the walkable area into regions");
    if (!rcBuildContours(&context, *build.compact, config.maxSimplificationError, config.maxEdgeLen, *build.contours))
        return BakeFailed("trace the regions' contours");
    if (!rcBuildPolyMesh(&context, *build.contours, config.maxVertsPerPoly, *build.polygons))
        return BakeFailed("build polygons");
    if (!rcBuildPolyMeshDetail(&context, *build.polygons, *build.compact, config.detailSampleDist,
                               config.detailSampleMaxError, *build.detail))
        return BakeFailed("build the detail mesh");
    // Recast does not count an empty result as a failure, so it is caught here with a clearer
    // message than the packing step could give.
    if (build.polygons->npolys == 0)
        return Error{"navigation mesh: nothing in the geometry is walkable for the agent"};
    for (int i = 0; i < build.polygons->npolys; ++i)
        if (build.polygons->areas[i] == RC_WALKABLE_AREA)
            build.polygons->flags[i] = kWalkableFlag; // flags left 0 are refused by every query

    dtNavMeshCreateParams params{};
    params.verts = build.polygons->verts;
    params.vertCount = build.polygons->nverts;
    params.polys = build.polygons->polys;
    params.polyAreas = build.polygons->areas;
    params.polyFlags = build.polygons->flags;
    params.polyCount = build.polygons->npolys;
    params.nvp = build.polygons->nvp;
    params.detailMeshes = build.detail->meshes;
    params.detailVerts = build.detail->verts;
    params.detailVertsCount = build.detail->nverts;
    params.detailTris = build.detail->tris;
    params.detailTriCount = build.detail->ntris;
    // Detour takes the agent's sizes in world units, so the original settings go in here, not the
    // rounded cell counts in config.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    std::copy(build.polygons->bmin, build.polygons->bmin + 3, params.bmin);
    std::copy(build.polygons->bmax, build.polygons->bmax + 3, params.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size))
        return Error{"navigation mesh: Detour could not pack the polygons"};

    std::unique_ptr<NavMesh> mesh(new NavMesh());
    mesh->m_Mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns the buffer once init succeeds; when it fails the buffer
    // is still ours to free.
    if (dtStatusFailed(mesh->m_Mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return Error{"navigation mesh: Detour refused the packed mesh"};
    }
    mesh->m_Query = dtAllocNavMeshQuery();
    // 2048 is the size of the search's node pool. A search that runs out of nodes gives a partial
    // path, which FindPath rejects.
    if (dtStatusFailed(mesh->m_Query->init(mesh->m_Mesh, 2048)))
        return Error{"navigation mesh: Detour could not make a query"};
    mesh->m_PolygonCount = build.polygons->npolys;
    return mesh;
}

NavMesh::~NavMesh() {
    // The query refers to the mesh, so it is freed first.
    dtFreeNavMeshQuery(m_Query);
    dtFreeNavMesh(m_Mesh);
}

std::optional<glm::vec3> NavMesh::NearestPoint(const glm::vec3& position, const glm::vec3& reach) const {
    dtQueryFilter filter;
    dtPolyRef polygon = 0;
    glm::vec3 nearest(0.0f);
    // Finding nothing within reach still counts as success in Detour, so the polygon reference has
    // to be tested as well.
    if (dtStatusFailed(m_Query->findNearestPoly(&position.x, &reach.x, &filter, &polygon, &nearest.x)) || !polygon)
        return std::nullopt;
    return nearest;
}

std::vector<glm::vec3> NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to) const {
    dtQueryFilter filter;
    // Half sizes of the search box: each end may lie up to 2 units sideways and 4 units up or down
    // from the mesh and still snap to it.
    const glm::vec3 reach(2.0f, 4.0f, 2.0f);
    dtPolyRef start = 0, end = 0;
    glm::vec3 startPoint(0.0f), endPoint(0.0f);
    m_Query->findNearestPoly(&from.x, &reach.x, &filter, &start, &startPoint.x);
    m_Query->findNearestPoly(&to.x, &reach.x, &filter, &end, &endPoint.x);
    // Both references start at 0 and remain 0 if a lookup fails or finds nothing, so this one test
    // covers both calls.
    if (!start || !end)
        return {};
    // A route of more than 256 polygons is cut off before its goal, so the check on the last
    // polygon returns it as empty, like an unconnected one.
    dtPolyRef polygons[kMaxPathPolygons];
    int polygonCount = 0;
    if (dtStatusFailed(m_Query->findPath(start, end, &startPoint.x, &endPoint.x, &filter, polygons, &polygonCount,
                                         kMaxPathPolygons)) ||
        polygonCount == 0 || polygons[polygonCount - 1] != end)
        return {}; // a partial path ends somewhere else: not connected
    std::vector<glm::vec3> corners(kMaxPathPolygons);
    int cornerCount = 0;
    // Pulls the polygon corridor tight into corner points, beginning at the snapped start and not
    // at from itself. The vector is sized for the cap beforehand because Detour writes straight
    // into it, then cut to the count returned.
    m_Query->findStraightPath(&startPoint.x, &endPoint.x, polygons, polygonCount, &corners[0].x, nullptr, nullptr,
                              &cornerCount, kMaxPathPolygons);
    corners.resize(static_cast<size_t>(cornerCount));
    return corners;
}

} // namespace hh
