#pragma once
#include <optional>
#include <span>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/cable/CableLink.h"
#include "engine/cable/CableRope.h"
#include "engine/cable/CableSettings.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"

namespace hh {

class CableSolver;

/// A rope of particles between its first link (the leader) and its last link with a body (the pulled end),
/// simulated by the solver whose array holds it. Its stretch beyond the rest length pulls the last link's rigid body.
class Cable final : public Behaviour {
public:
    Cable();
    ~Cable() override;

    const CableSettings& Settings() const { return m_Settings; }
    /// A new length or point count lays the rope out again on its next step; the pull changes at once.
    void SetSettings(const CableSettings& settings);

    size_t LinkCount() const { return m_Links.size(); }
    const CableLink& Link(size_t index) const;
    /// Replaces one link; the rope is laid out again from the new ends on its next step.
    void SetLink(size_t index, const CableLink& link);
    /// Whether its leading and pulled links both find their bodies, on objects that are shown.
    bool IsAttached() const;

    /// The rope from the leader to the pulled body; empty until the first step with both ends attached.
    std::span<const glm::vec3> Points() const { return m_Rope.Points(); }
    /// Length along the rope's points now.
    float RopeLength() const { return m_Rope.Length(); }
    /// The solver whose array holds it, or null.
    CableSolver* Solver() const { return m_Solver; }

    /// JSON: {"length", "particles", "links", "stiffness", "damping", "maxAcceleration", "catchUpSpeed",
    /// "swingDamping", "strength", "anchorSmoothing", "ropeDamping", "width", "colour"}; "links" is how many ends it
    /// has (at least 2).
    Status Configure(const nlohmann::json& properties, const LoadContext& at);

private:
    friend class CableSolver;

    /// One step of the rope and its pull; a non-finite input or result lays the rope out again, logged once.
    void Advance(float dt, int iterations, const std::optional<float>& groundHeight);
    /// Drops the rope and whatever it remembered of its leader.
    void ResetRope();
    void ReportNonFinite(const char* what);
    CableBodyId PulledId() const;
    void OnDestroy() override;

    CableSettings m_Settings;
    std::vector<CableLink> m_Links;
    CableSolver* m_Solver = nullptr;
    CableRope m_Rope;
    glm::vec3 m_LeaderPosition{0.0f}; ///< where the leader was at the last step
    glm::vec3 m_LeaderVelocity{0.0f}; ///< the leader's velocity, smoothed
    bool m_NeedsLayout = true;
    bool m_ReportedNonFinite = false;
};

} // namespace hh
