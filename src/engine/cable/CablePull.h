#pragma once
#include <glm/vec3.hpp>

#include "engine/cable/CableSettings.h"

namespace hh {

/// What the pull of one cable sees in one step.
struct CablePullInput {
    glm::vec3 leader{0.0f};         ///< the leading end
    glm::vec3 leaderVelocity{0.0f}; ///< smoothed, so a sudden stop does not fling the weight
    glm::vec3 end{0.0f};            ///< the pulled end
    glm::vec3 bodyVelocity{0.0f};   ///< of the pulled rigid body
    float mass = 1.0f;              ///< of the pulled rigid body
    float dt = 0.02f;
};

/// The change of velocity (m/s) a cable stretched beyond its rest length gives its pulled body this step: a spring
/// on the stretch and a damper on the rate the ends part, capped by the settings' acceleration and, for a body with
/// a mass above 0, their strength, plus a damper on the swing about the leader. A slack cable gives none, and the
/// pull along it never pushes: a rope never does.
glm::vec3 CablePullVelocityChange(const CableSettings& settings, const CablePullInput& input);
/// The same as an impulse (N·s): the velocity change times the mass.
glm::vec3 CablePullImpulse(const CableSettings& settings, const CablePullInput& input);

} // namespace hh
