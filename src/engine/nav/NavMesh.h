#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Result.h"
#include "engine/nav/NavGeometry.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace hh {

/// How the walkable surface is found: the agent the mesh is made for and the voxel size.
struct NavBakeSettings {
    float cellSize = 0.2f;   ///< metres per voxel across; a 40 m map is 200 × 200
    float cellHeight = 0.1f; ///< metres per voxel up
    float agentHeight = 2.0f;
    float agentRadius = 0.4f; ///< walls are kept this far from the mesh
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f; ///< degrees
};

/// A Detour navigation mesh baked with Recast, and the queries on it.
class NavMesh {
public:
    /// Fails naming the Recast step that could not be done, or saying that nothing is walkable.
    static Result<std::unique_ptr<NavMesh>> Bake(const NavGeometry& geometry, const NavBakeSettings& settings = {});
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// The nearest point of the mesh within `reach` (half extents of the search box), if any.
    std::optional<glm::vec3> NearestPoint(const glm::vec3& position, const glm::vec3& reach = {2.0f, 4.0f, 2.0f}) const;
    /// The corners of the shortest path, start and end included; empty when either end is off the mesh or they
    /// are not connected.
    std::vector<glm::vec3> FindPath(const glm::vec3& from, const glm::vec3& to) const;
    int PolygonCount() const { return m_PolygonCount; }

    dtNavMesh& Detour() const { return *m_Mesh; }

private:
    NavMesh() = default;

    dtNavMesh* m_Mesh = nullptr;
    dtNavMeshQuery* m_Query = nullptr;
    int m_PolygonCount = 0;
};

} // namespace hh
