#pragma once
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Result.h"
#include "engine/core/PerWorld.h"
#include "engine/core/WorldSystem.h"
#include "engine/nav/NavMesh.h"

namespace hh {

class NavMeshAgent;
class NavMeshObstacle;
class World;

/// A world's navigation mesh and the crowd of agents walking on it, moved once a frame after the behaviours'
/// Update (scaled time: a time scale of 0 stops them). Obstacles join the crowd where their objects stand, moving as
/// their objects moved since the last update, so agents steer round them as round each other.
class Navigation final : public WorldSystem, public PerWorld<Navigation> {
public:
    explicit Navigation(World& world);
    ~Navigation() override;

    /// Bakes a mesh from the world's solid static box colliders and puts every enabled agent on it.
    Status Bake(const NavBakeSettings& settings = {});
    /// Replaces the mesh; agents are put on the new one where they stand.
    void SetMesh(std::unique_ptr<NavMesh> mesh);
    const NavMesh* Mesh() const { return m_Mesh.get(); }

    void Update(float deltaTime, float unscaledDeltaTime) override;

private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;
    struct Crowd;

    void Join(NavMeshAgent& agent);
    void Place(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, const glm::vec3& position);
    void Leave(NavMeshAgent& agent);
    void Refresh(NavMeshAgent& agent);
    bool SetDestination(NavMeshAgent& agent, const glm::vec3& destination);
    void ResetPath(NavMeshAgent& agent);
    bool PathPending(const NavMeshAgent& agent) const;
    bool HasPath(const NavMeshAgent& agent) const;
    float RemainingDistance(const NavMeshAgent& agent) const;
    glm::vec3 Velocity(const NavMeshAgent& agent) const;

    void Join(NavMeshObstacle& obstacle);
    void Leave(NavMeshObstacle& obstacle);
    /// Puts every obstacle where its object stands now, with the velocity it moved at since the last update.
    void UpdateObstacles(float deltaTime);

    World& m_World;
    std::unique_ptr<NavMesh> m_Mesh;
    std::unique_ptr<Crowd> m_Crowd;
    std::vector<NavMeshAgent*> m_Agents; ///< enabled ones, on the mesh or waiting for one
    std::vector<NavMeshObstacle*> m_Obstacles; ///< enabled ones
};

} // namespace hh
