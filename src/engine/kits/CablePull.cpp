/*
 * Treats a taut cable as a damped spring between its end and the leader, and returns the impulse
 * for the body, zero while slack.
 */
#include "engine/kits/CablePull.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace hh {

glm::vec3 CablePullImpulse(const CableSettings& settings, const CablePullInput& input) {
    const glm::vec3 gap = input.leader - input.end;
    const float distance = glm::length(gap);
    const float stretch = distance - settings.length;
    if (stretch <= 0.0f || distance < 1e-6f)
        return glm::vec3(0.0f);
    const glm::vec3 along = gap / distance;
    const float parting = glm::dot(input.leaderVelocity - input.bodyVelocity, along);
    float acceleration = settings.stiffness * stretch + settings.damping * parting;
    // With stiffness 100, stretch 0.5, damping 10 and parting -6, 50 - 60 gives -10, clamped to 0:
    // the cable never pushes.
    acceleration = std::clamp(acceleration, 0.0f, settings.maxAcceleration);
    float impulse = input.mass * acceleration * input.dt;
    if (settings.strength > 0.0f)
        impulse = std::min(impulse, settings.strength * input.dt);
    return along * impulse;
}

} // namespace hh
