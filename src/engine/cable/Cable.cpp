/*
 * Simulates a rope between two cable bodies and pulls the rigid body at its far end. Each Advance
 * looks up both ends by id, checks their numbers, lays the rope out if needed, smooths the
 * leader's velocity, steps the rope and finally applies a velocity change to the pulled body.
 * Setters do not touch the rope themselves: they set m_NeedsLayout and the next Advance acts on
 * it. Configure reads and checks the JSON before anything is stored.
 */
#include "engine/cable/Cable.h"

#include <cmath>
#include <string>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/cable/CablePull.h"
#include "engine/cable/CableSolver.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonProperties.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"

namespace hh {
namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// A leader that moves this far in one step was placed, not walked: the rope starts over instead of whipping.
constexpr float kTeleportDistance = 10.0f;

/// The body with that id while its object is shown: a hidden weight's cable neither pulls nor draws.
const CableBody* Shown(CableBodyId id) {
    // Find succeeds until the CableBody's destructor runs, so an object already marked destroyed
    // needs its own test.
    const CableBody* body = CableBody::Find(id);
    return body && body->Owner().ActiveInHierarchy() && !body->Owner().IsDestroyed() ? body : nullptr;
}

} // namespace

// Starting with two links keeps m_Links.front() valid and gives the pulled end a place.
Cable::Cable() : m_Links(2) {}

Cable::~Cable() {
    if (m_Solver)
        m_Solver->RemoveCable(*this);
}

void Cable::OnDestroy() {
    if (m_Solver)
        m_Solver->RemoveCable(*this);
}

void Cable::SetSettings(const CableSettings& settings) {
    HH_ASSERT(settings.particles >= 2, "a cable has at least two rope points");
    // Only these two change the rope's layout; the other settings are read afresh on each step, so
    // changing them keeps the rope's present shape.
    if (settings.particles != m_Settings.particles || settings.length != m_Settings.length)
        m_NeedsLayout = true;
    m_Settings = settings;
}

const CableLink& Cable::Link(size_t index) const {
    HH_ASSERT(index < m_Links.size(), "no cable link with that index");
    return m_Links[index];
}

void Cable::SetLink(size_t index, const CableLink& link) {
    HH_ASSERT(index < m_Links.size(), "no cable link with that index");
    m_Links[index] = link;
    m_NeedsLayout = true;
}

CableBodyId Cable::PulledId() const {
    // Runs from the last link down to index 1, so the leader at index 0 is never chosen as the
    // pulled end. With links 0 to 3 and no body on 3, link 2 is pulled. Visibility is not
    // considered here: if the chosen body is hidden, the cable counts as detached and no earlier
    // link takes over.
    for (size_t i = m_Links.size(); i-- > 1;)
        if (!m_Links[i].body.IsNull())
            return m_Links[i].body;
    return {};
}

bool Cable::IsAttached() const { return Shown(m_Links.front().body) && Shown(PulledId()); }

// m_LeaderPosition may keep its old value, because the layout forced here overwrites it before it
// is used for a velocity.
void Cable::ResetRope() {
    m_Rope.Clear();
    m_LeaderVelocity = glm::vec3(0.0f);
    m_NeedsLayout = true;
}

void Cable::ReportNonFinite(const char* what) {
    // The flag is not cleared by ResetRope, so a cable that keeps failing logs one error and not
    // one per step.
    if (m_ReportedNonFinite)
        return;
    m_ReportedNonFinite = true;
    const CableBody* pulled = CableBody::Find(PulledId());
    Log::Error("cable '{}' to '{}': {} is not a finite number; the rope starts over", Owner().Name(),
               pulled ? pulled->Owner().Name() : std::string("nothing"), what);
}

// dt must be above zero, since the leader's velocity is a distance divided by it.
void Cable::Advance(float dt, int iterations, const std::optional<float>& groundHeight) {
    const CableBody* leader = Shown(m_Links.front().body);
    const CableBody* pulled = Shown(PulledId());
    if (!leader || !pulled) {
        ResetRope();
        return;
    }
    const glm::vec3 from = leader->WorldPoint();
    const glm::vec3 to = pulled->WorldPoint();
    Rigidbody* body = pulled->PulledBody();
    const glm::vec3 bodyVelocity = body ? body->Velocity() : glm::vec3(0.0f);
    // Bad input is caught before it enters the rope or the smoothed velocity, both of which carry
    // over into later steps.
    if (!Finite(from) || !Finite(to) || !Finite(bodyVelocity)) {
        ReportNonFinite(!Finite(from) ? "the leading end" : !Finite(to) ? "the pulled end" : "the body's velocity");
        ResetRope();
        return;
    }

    // Setting the remembered position to the present one makes the raw velocity zero for this
    // step. Otherwise a leader placed 12 units away would, at a dt of 0.02, seem to move at 600
    // units per second and drag the weight with it.
    if (m_NeedsLayout || m_Rope.Empty() || glm::distance(from, m_LeaderPosition) > kTeleportDistance) {
        m_Rope.Layout(from, to, m_Settings.particles);
        m_LeaderPosition = from;
        m_LeaderVelocity = glm::vec3(0.0f);
        m_NeedsLayout = false;
    }
    // The leader's velocity, followed over a short time so a sudden stop or turn does not jolt the weight.
    const glm::vec3 rawVelocity = (from - m_LeaderPosition) / dt;
    // The share of the gap closed in one step depends on dt, so the smoothing lasts equally long
    // at different step rates. With anchorSmoothing 0.1 and dt 0.02 it is 1 - exp(-0.2), about
    // 0.18; a smoothing of 0 follows the raw velocity at once.
    const float follow = m_Settings.anchorSmoothing > 0.0f ? 1.0f - std::exp(-dt / m_Settings.anchorSmoothing) : 1.0f;
    m_LeaderVelocity += (rawVelocity - m_LeaderVelocity) * follow;
    m_LeaderPosition = from;

    CableRope::StepSettings step;
    step.restLength = m_Settings.length;
    step.dt = dt;
    step.iterations = iterations;
    step.damping = m_Settings.ropeDamping;
    if (groundHeight) // the rope lies on the ground, not half in it
        step.groundHeight = *groundHeight + m_Settings.width * 0.5f;
    // A failed rope step does not cancel the pull: the pull is worked out from the two ends and
    // their velocities, not from the rope's points, so the rope is laid out again and the step
    // goes on.
    if (!m_Rope.Step(from, to, step)) {
        ReportNonFinite("a rope point");
        m_Rope.Layout(from, to, m_Settings.particles);
    }

    // Tested after the rope has stepped, so a cable to a kinematic body, or to none, still moves
    // its rope and only skips the pull.
    if (!body || body->IsKinematic())
        return;
    // A velocity change, so a body whose mass is no usable number still moves as the physics moves it.
    const glm::vec3 change =
        CablePullVelocityChange(m_Settings, {from, m_LeaderVelocity, to, bodyVelocity, body->Mass(), dt});
    // Leaving here keeps a bad value from reaching the rigid body.
    if (!Finite(change)) {
        ReportNonFinite("the pull");
        ResetRope();
        return;
    }
    if (change != glm::vec3(0.0f))
        body->AddForce(change, ForceMode::VelocityChange);
}

Status Cable::Configure(const nlohmann::json& properties, const LoadContext& at) {
    if (Status s = RejectUnknownKeys(properties,
                                     {"length", "particles", "links", "stiffness", "damping", "maxAcceleration",
                                      "catchUpSpeed", "swingDamping", "strength", "anchorSmoothing", "ropeDamping", "width", "colour"},
                                     at);
        !s)
        return s;
    // Values are read into copies and stored only after every check has passed, so a failed
    // Configure leaves the cable as it was.
    CableSettings read = m_Settings;
    int links = static_cast<int>(m_Links.size());
    // The whole list is evaluated before the loop starts, so all the properties are read and the
    // first failure in this order is the one returned.
    for (Status s : {ReadProperty(properties, "length", read.length, at),
                     ReadProperty(properties, "particles", read.particles, at),
                     ReadProperty(properties, "links", links, at),
                     ReadProperty(properties, "stiffness", read.stiffness, at),
                     ReadProperty(properties, "damping", read.damping, at),
                     ReadProperty(properties, "maxAcceleration", read.maxAcceleration, at),
                     ReadProperty(properties, "catchUpSpeed", read.catchUpSpeed, at),
                     ReadProperty(properties, "swingDamping", read.swingDamping, at),
                     ReadProperty(properties, "strength", read.strength, at),
                     ReadProperty(properties, "anchorSmoothing", read.anchorSmoothing, at),
                     ReadProperty(properties, "ropeDamping", read.ropeDamping, at),
                     ReadProperty(properties, "width", read.width, at), ReadColor(properties, "colour", read.colour, at)})
        if (!s)
            return s;
    // Written as a negated comparison so that NaN, which fails every comparison, is rejected too;
    // the checks below do the same.
    if (!(read.length > 0.0f))
        return at.Fail("length", "must be above 0");
    if (read.particles < 2 || read.particles > 64)
        return at.Fail("particles", fmt::format("{} is not between 2 and 64", read.particles));
    if (links < 2)
        return at.Fail("links", fmt::format("a cable has at least 2 links, not {}", links));
    for (auto [key, value] : {std::pair{"stiffness", read.stiffness}, std::pair{"damping", read.damping},
                              std::pair{"maxAcceleration", read.maxAcceleration},
                              std::pair{"catchUpSpeed", read.catchUpSpeed},
                              std::pair{"swingDamping", read.swingDamping}, std::pair{"strength", read.strength},
                              std::pair{"anchorSmoothing", read.anchorSmoothing}, std::pair{"width", read.width}})
        if (!(value >= 0.0f))
            return at.Fail(key, "must not be negative");
    if (!(read.ropeDamping >= 0.0f && read.ropeDamping <= 1.0f))
        return at.Fail("ropeDamping", "must be between 0 and 1");
    // A smaller count drops links from the end, while the links that remain keep their bodies.
    m_Links.resize(static_cast<size_t>(links));
    SetSettings(read);
    return {};
}

} // namespace hh
