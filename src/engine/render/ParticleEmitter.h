#pragma once
#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponentTracker.h"

namespace hh {

/// Sprays particles from its object's position along its object's rotation of `direction`: a burst when it
/// starts (repeated every `burstInterval` seconds if set), a steady `rate` per second, and Emit(n) from game
/// code (pick-up sparkles, power fly-ups). Particles fly in world space and outlive a moving emitter.
///
/// JSON: {"type": "ParticleEmitter", "rate": 0, "burst": 24, "burstInterval": 0, "colour": "#ffe666",
///        "colourEnd": "#ff661a00", "size": 0.25, "sizeEnd": 0.05, "speed": [2, 5], "lifetime": [0.5, 1],
///        "gravity": 9.81, "drag": 1, "spread": 60, "direction": [0, 1, 0], "spin": 3, "seed": 1,
///        "emitting": true}
/// "speed" and "lifetime" take one number or [min, max]. A non-emitting emitter sprays nothing by itself (no start
/// burst, no rate, no repeated bursts) until emission is switched on; Emit(n) and live particles go on as usual.
class ParticleEmitter : public Behaviour {
public:
    ParticleEmitter() = default;

    /// Reads the JSON properties above; errors name the file and the JSON path of the bad key.
    Status Configure(const nlohmann::json& properties, const LoadContext& at);

    /// The look and flight of every particle; position and count are filled in per emission.
    ParticleBurst& Settings() { return m_Settings; }
    const ParticleBurst& Settings() const { return m_Settings; }
    float Rate() const { return m_Rate; } ///< Particles per second, 0 for none.
    void SetRate(float perSecond) { m_Rate = perSecond; }
    int BurstCount() const { return m_BurstCount; }
    void SetBurst(int count, float interval) {
        m_BurstCount = count;
        m_BurstInterval = interval;
    }

    bool Emitting() const { return m_Emitting; }
    /// Switches the emitter's own spraying on or off; switched on after its start, it bursts at once.
    void SetEmitting(bool emitting);
    /// Emits `count` particles now, from where the object is.
    void Emit(int count);
    size_t Alive() const { return m_System.Alive(); }
    /// Adds this emitter's live particles to a frame.
    void AppendSprites(std::vector<ParticleSprite>& out) const { m_System.AppendSprites(out); }

protected:
    void Start() override;
    void Update() override;

private:
    ParticleSystem m_System;
    ParticleBurst m_Settings;
    float m_Rate = 0.0f;
    int m_BurstCount = 0;
    float m_BurstInterval = 0.0f;
    float m_RateCarry = 0.0f;   ///< Fraction of a particle owed by the steady rate.
    float m_SinceBurst = 0.0f;
    bool m_Emitting = true;
    bool m_Started = false;
    RenderComponentTracker m_Tracker;
};

} // namespace hh
