#pragma once
#include <nlohmann/json_fwd.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"

namespace hh {

/// Something that moves by other means (a character steered by hand) and that agents steer round as they steer round
/// each other. Navigation reads its object's position every frame and never moves it.
class NavMeshObstacle final : public Behaviour {
public:
    float Radius() const { return m_Radius; }
    float Height() const { return m_Height; }
    /// Whether agents see it now: enabled, and its object stands on the mesh.
    bool IsOnNavMesh() const { return m_Slot >= 0; }

    /// JSON: {"radius", "height"}.
    Status Configure(const nlohmann::json& properties, const LoadContext& at);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Navigation;

    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    int m_Slot = -1;                    ///< the crowd's agent index, -1 while off the mesh
    glm::vec3 m_LastPosition{0.0f};     ///< where it stood at the last navigation update
    bool m_HasLastPosition = false;
};

} // namespace hh
