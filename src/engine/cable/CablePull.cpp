#include "engine/cable/CablePull.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace hh {

glm::vec3 CablePullVelocityChange(const CableSettings& settings, const CablePullInput& input) {
    const glm::vec3 gap = input.leader - input.end;
    const float distance = glm::length(gap);
    const float stretch = distance - settings.length;
    if (stretch <= 0.0f || distance < 1e-6f)
        return glm::vec3(0.0f);
    const glm::vec3 along = gap / distance;
    const float leaderSpeed = glm::dot(input.leaderVelocity, along);
    const float bodySpeed = glm::dot(input.bodyVelocity, along);
    const float acceleration = settings.stiffness * stretch + settings.damping * (leaderSpeed - bodySpeed);
    // A capped pull lets the stretch grow, and a spring would give it all back as speed: the weight would overtake
    // its leader. It may only close the stretch at the catch-up speed.
    const float catchUp =
        std::min(stretch * settings.stiffness / std::max(settings.damping, 1e-3f), settings.catchUpSpeed);
    const float room = std::max(leaderSpeed + catchUp - bodySpeed, 0.0f);
    const float maxChange = settings.maxAcceleration * input.dt;
    glm::vec3 change = along * std::clamp(acceleration * input.dt, 0.0f, std::min(maxChange, room));

    // A taut rope also damps the swing about its leader, or a turn whips the weight round like a sling.
    const glm::vec3 relative = input.bodyVelocity - input.leaderVelocity;
    const glm::vec3 sideways = relative - along * glm::dot(relative, along);
    glm::vec3 damp = -sideways * (1.0f - std::exp(-settings.swingDamping * input.dt));
    if (const float size = glm::length(damp); size > maxChange)
        damp *= maxChange / size;
    change += damp;

    if (const float most = settings.strength * input.dt / input.mass; settings.strength > 0.0f && input.mass > 0.0f)
        if (const float size = glm::length(change); size > most)
            change *= most / size;
    return change;
}

glm::vec3 CablePullImpulse(const CableSettings& settings, const CablePullInput& input) {
    return CablePullVelocityChange(settings, input) * input.mass;
}

} // namespace hh
