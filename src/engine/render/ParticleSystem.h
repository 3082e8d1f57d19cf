#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderFrame.h"

namespace hh {

/// One burst of particles: where, how many, how they fly and fade.
struct ParticleBurst {
    glm::vec3 position{0.0f};
    int count = 24;
    glm::vec3 direction{0.0f, 1.0f, 0.0f}; ///< Axis of the cone they leave along.
    float spreadDegrees = 60.0f;           ///< Half-angle of the cone.
    float speedMin = 2.0f;
    float speedMax = 5.0f;
    float gravity = 9.81f;                 ///< Downwards acceleration, m/s².
    float drag = 1.0f;                     ///< Fraction of velocity lost per second.
    float lifetimeMin = 0.5f;
    float lifetimeMax = 1.0f;
    float sizeStart = 0.25f;
    float sizeEnd = 0.05f;
    glm::vec4 colourStart{1.0f, 0.9f, 0.4f, 1.0f};
    glm::vec4 colourEnd{1.0f, 0.4f, 0.1f, 0.0f};
    float spin = 3.0f;                     ///< Largest rotation speed, radians per second.
    TextureId texture = 0;
};

/// Simulates bursts and hands out sprites for a RenderFrame. Deterministic for a given seed.
class ParticleSystem {
public:
    explicit ParticleSystem(uint32_t seed = 1);

    void Emit(const ParticleBurst& burst);
    void Update(float dt);
    void AppendSprites(std::vector<ParticleSprite>& out) const;
    size_t Alive() const { return m_Particles.size(); }
    void Clear() { m_Particles.clear(); }

private:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
        float rotation;
        float spin;
        uint32_t burst;
    };
    float Uniform(float min, float max);

    std::vector<ParticleBurst> m_Bursts;
    std::vector<Particle> m_Particles;
    std::mt19937 m_Random;
};

} // namespace hh
