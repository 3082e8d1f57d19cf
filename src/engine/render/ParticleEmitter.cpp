/*
 * Configures an emitter from JSON and feeds its particle system from an object's transform.
 * Configure fills the burst template, the steady rate and the burst timer, then seeds the system;
 * Start fires the first burst, and Update moves live particles before it adds new ones. Start
 * bursts, timed bursts and the steady rate go through Emit, which stamps the object's current
 * position and rotation onto a copy of the template. The emitting flag gates these automatic
 * sources but not a direct Emit call.
 */
#include "engine/render/ParticleEmitter.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonProperties.h"

namespace hh {
namespace {

/// One number for both ends, or [min, max].
Status ReadRange(const nlohmann::json& properties, const char* key, float& min, float& max, const LoadContext& at) {
    auto it = properties.find(key);
    // A missing key leaves both ends as the caller had them, so the defaults of the burst template
    // survive.
    if (it == properties.end())
        return {};
    if (it->is_number()) {
        // "speed": 3 gives min = max = 3, a range with no variation.
        min = max = it->get<float>();
    } else {
        glm::vec2 range(min, max);
        if (Status s = ReadProperty(properties, key, range, at); !s)
            return at.Fail(key, "expected a number or [min, max]");
        min = range.x;
        max = range.y;
    }
    // Checked for both forms, so a single negative number fails here as well.
    if (min < 0.0f || max < min)
        return at.Fail(key, "needs 0 <= min <= max");
    return {};
}

} // namespace

Status ParticleEmitter::Configure(const nlohmann::json& properties, const LoadContext& at) {
    if (Status s = RejectUnknownKeys(properties,
                                     {"rate", "burst", "burstInterval", "colour", "colourEnd", "size", "sizeEnd",
                                      "speed", "lifetime", "gravity", "drag", "spread", "direction", "spin", "seed", "emitting"},
                                     at);
        !s)
        return s;
    ParticleBurst& b = m_Settings;
    int seed = 1;
    // The whole list is built before the loop starts, so every read runs even if an early one
    // fails; the first failure in list order is the one returned.
    for (Status s : {ReadProperty(properties, "rate", m_Rate, at), ReadProperty(properties, "burst", m_BurstCount, at),
                     ReadProperty(properties, "burstInterval", m_BurstInterval, at),
                     ReadColor(properties, "colour", b.colourStart, at),
                     ReadColor(properties, "colourEnd", b.colourEnd, at),
                     ReadProperty(properties, "size", b.sizeStart, at),
                     ReadProperty(properties, "sizeEnd", b.sizeEnd, at),
                     ReadRange(properties, "speed", b.speedMin, b.speedMax, at),
                     ReadRange(properties, "lifetime", b.lifetimeMin, b.lifetimeMax, at),
                     ReadProperty(properties, "gravity", b.gravity, at), ReadProperty(properties, "drag", b.drag, at),
                     ReadProperty(properties, "spread", b.spreadDegrees, at),
                     ReadProperty(properties, "direction", b.direction, at),
                     ReadProperty(properties, "spin", b.spin, at),
                     ReadProperty(properties, "seed", seed, at),
                     ReadProperty(properties, "emitting", m_Emitting, at)})
        if (!s)
            return s;
    if (m_Rate < 0.0f)
        return at.Fail("rate", "must not be negative");
    if (m_BurstCount < 0)
        return at.Fail("burst", "must not be negative");
    if (m_BurstInterval < 0.0f)
        return at.Fail("burstInterval", "must not be negative");
    if (b.sizeStart < 0.0f || b.sizeEnd < 0.0f)
        return at.Fail(b.sizeStart < 0.0f ? "size" : "sizeEnd", "must not be negative");
    if (b.spreadDegrees < 0.0f || b.spreadDegrees > 180.0f)
        return at.Fail("spread", "must be within 0..180 degrees");
    if (b.drag < 0.0f)
        return at.Fail("drag", "must not be negative");
    // Replacing the system restarts the random sequence and drops any live particles, so it comes
    // last, once all values have passed.
    m_System = ParticleSystem(static_cast<uint32_t>(seed));
    return {};
}

void ParticleEmitter::Emit(int count) {
    if (count <= 0)
        return;
    const Transform& transform = Owner().GetTransform();
    // Work on a copy: the template keeps its direction in the object's space, so each emission
    // rotates it afresh instead of piling up rotations.
    ParticleBurst burst = m_Settings;
    burst.position = transform.Position();
    burst.direction = transform.Rotation() * m_Settings.direction;
    burst.count = count;
    m_System.Emit(burst);
}

void ParticleEmitter::SetEmitting(bool emitting) {
    if (emitting == m_Emitting)
        return;
    m_Emitting = emitting;
    // A fraction saved up before the switch must not count towards the first particle after it.
    m_RateCarry = 0.0f;
    // Before Start only the flag is recorded; Start then fires the burst itself, so the first
    // burst never comes twice.
    if (emitting && m_Started) {
        Emit(m_BurstCount);
        m_SinceBurst = 0.0f;
    }
}

void ParticleEmitter::Start() {
    m_Started = true;
    if (m_Emitting)
        Emit(m_BurstCount);
    m_SinceBurst = 0.0f;
}

void ParticleEmitter::Update() {
    const float dt = Time().DeltaTime();
    // Runs before the emitting check so live particles finish their flight, and before any
    // emission so new ones are not aged in the frame they appear.
    m_System.Update(dt);
    if (!m_Emitting)
        return;
    if (m_BurstInterval > 0.0f) {
        m_SinceBurst += dt;
        if (m_SinceBurst >= m_BurstInterval) {
            // One burst per update at most, keeping the remainder: with interval 0.5, a timer
            // reaching 1.6 fires once and restarts at 0.1.
            m_SinceBurst = std::fmod(m_SinceBurst, m_BurstInterval);
            Emit(m_BurstCount);
        }
    }
    m_RateCarry += m_Rate * dt;
    // At rate 30 and dt 0.016 the carry grows 0.48, 0.96, 1.44; the third update emits one
    // particle and keeps 0.44.
    const float whole = std::floor(m_RateCarry);
    m_RateCarry -= whole;
    Emit(static_cast<int>(whole));
}

} // namespace hh
