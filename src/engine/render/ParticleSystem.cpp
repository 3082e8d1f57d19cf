/*
 * Emit copies a burst's settings and spawns particles that refer to the copy by index; Update
 * moves and retires them, and AppendSprites blends their look from those settings by age. Each
 * particle's index must stay valid in m_Bursts, so dropping old bursts also means shifting the
 * indices. All random draws share one generator, so results depend on the order of the emissions
 * as well as the seed.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace hh {

ParticleSystem::ParticleSystem(uint32_t seed) : m_Random(seed) {}

// The distribution needs min <= max, so a reversed range collapses to min: (5, 2) gives 5.
float ParticleSystem::Uniform(float min, float max) {
    return std::uniform_real_distribution<float>(min, std::max(min, max))(m_Random);
}

void ParticleSystem::Emit(const ParticleBurst& burst) {
    // Bursts stay referenced by index while any of their particles live; drop the ones nobody uses.
    if (m_Particles.empty())
        m_Bursts.clear();
    auto index = static_cast<uint32_t>(m_Bursts.size());
    m_Bursts.push_back(burst);
    glm::vec3 axis = glm::length(burst.direction) > 0.0f ? glm::normalize(burst.direction) : glm::vec3(0, 1, 0);
    // Crossing the axis with a nearly parallel vector would give almost zero length and break the
    // normalize, so a steep axis uses x as its helper instead of y.
    glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 u = glm::normalize(glm::cross(axis, helper));
    glm::vec3 v = glm::cross(axis, u);
    // 60 degrees gives 0.5, so cosTheta is drawn from 0.5 to 1; 0 sends everything along the axis
    // and 180 covers the whole sphere.
    float cosSpread = std::cos(glm::radians(std::clamp(burst.spreadDegrees, 0.0f, 180.0f)));
    for (int i = 0; i < burst.count; ++i) {
        // Uniform over the spherical cap of the cone.
        float cosTheta = Uniform(cosSpread, 1.0f);
        float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        float phi = Uniform(0.0f, 2.0f * std::numbers::pi_v<float>);
        glm::vec3 dir = axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
        // Braces evaluate left to right, which fixes the order of the random draws; swapping
        // fields would change what a seed produces.
        m_Particles.push_back({burst.position, dir * Uniform(burst.speedMin, burst.speedMax), 0.0f,
                               Uniform(burst.lifetimeMin, burst.lifetimeMax), Uniform(0.0f, 6.2831853f),
                               Uniform(-burst.spin, burst.spin), index});
    }
}

void ParticleSystem::Update(float dt) {
    for (Particle& p : m_Particles) {
        const ParticleBurst& burst = m_Bursts[p.burst];
        p.velocity.y -= burst.gravity * dt;
        // Drag 1 with a step of 0.1 keeps 0.9 of the velocity; the floor at 0 stops a long step
        // from reversing the flight.
        p.velocity *= std::max(0.0f, 1.0f - burst.drag * dt);
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        p.age += dt;
    }
    // erase_if keeps the survivors in order, which reading the oldest burst from the front
    // particle depends on.
    std::erase_if(m_Particles, [](const Particle& p) { return p.age >= p.lifetime; });
    // A steady emitter never runs dry, so Emit alone would keep every burst it ever made. Particles stay in
    // emission order: those before the first live particle's burst are unused.
    constexpr uint32_t kCompactAfter = 64;
    const uint32_t unused = m_Particles.empty() ? static_cast<uint32_t>(m_Bursts.size()) : m_Particles.front().burst;
    if (unused >= kCompactAfter) {
        // With 70 unused bursts the first 70 go, and a particle that pointed at 72 must then point
        // at 2. Waiting for 64 spares most updates this shifting.
        m_Bursts.erase(m_Bursts.begin(), m_Bursts.begin() + static_cast<std::ptrdiff_t>(unused));
        for (Particle& p : m_Particles)
            p.burst -= unused;
    }
}

void ParticleSystem::AppendSprites(std::vector<ParticleSprite>& out) const {
    for (const Particle& p : m_Particles) {
        const ParticleBurst& burst = m_Bursts[p.burst];
        // The floor on the lifetime avoids dividing by zero. An age of 0.25 in a lifetime of 0.5
        // gives 0.5, so a size going from 0.25 to 0.05 is 0.15 there.
        float t = std::clamp(p.age / std::max(p.lifetime, 1e-4f), 0.0f, 1.0f);
        out.push_back({p.position, burst.sizeStart + (burst.sizeEnd - burst.sizeStart) * t,
                       burst.colourStart + (burst.colourEnd - burst.colourStart) * t, p.rotation, burst.texture});
    }
}

} // namespace hh
