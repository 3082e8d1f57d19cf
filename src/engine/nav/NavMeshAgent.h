#pragma once
#include <nlohmann/json_fwd.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"

namespace hh {

/// Walks its object over the navigation mesh to a destination, steering round other agents. While enabled and on
/// the mesh it owns the object's position: move it with Warp. Paths are planned during the navigation update, so
/// a destination set now is pending until the next frame.
class NavMeshAgent final : public Behaviour {
public:
    float Speed() const { return m_Speed; }
    void SetSpeed(float speed);
    float Acceleration() const { return m_Acceleration; }
    void SetAcceleration(float acceleration);
    /// It stops once the path left is this short.
    float StoppingDistance() const { return m_StoppingDistance; }
    void SetStoppingDistance(float distance) { m_StoppingDistance = distance; }
    float Radius() const { return m_Radius; }
    float Height() const { return m_Height; }

    /// False when the agent is not on a mesh or no mesh point lies near the destination.
    bool SetDestination(const glm::vec3& destination);
    /// Forgets the destination; the agent slows to a stop.
    void ResetPath();
    bool PathPending() const;
    bool HasPath() const;
    /// Along the path's corners; 0 without a path, infinity while the path is pending.
    float RemainingDistance() const;
    glm::vec3 Velocity() const;
    bool IsOnNavMesh() const;
    /// Puts the agent at the mesh point nearest `position`; false when there is none.
    bool Warp(const glm::vec3& position);

    /// JSON: {"speed", "acceleration", "stoppingDistance", "radius", "height"}.
    Status Configure(const nlohmann::json& properties, const LoadContext& at);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Navigation;

    void SettingsChanged();

    float m_Speed = 3.5f;
    float m_Acceleration = 8.0f;
    float m_StoppingDistance = 0.0f;
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    int m_Slot = -1; ///< the crowd's agent index, -1 while off the mesh
};

} // namespace hh
