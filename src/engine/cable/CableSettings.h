#pragma once
#include <glm/vec4.hpp>

namespace hh {

/// How one cable hangs, pulls and looks.
struct CableSettings {
    float length = 3.0f;           ///< rest length in metres
    int particles = 12;            ///< rope points from end to end, at least 2
    float stiffness = 220.0f;      ///< pull on the weight per metre of stretch, in m/s² per metre
    float damping = 28.0f;         ///< pull per m/s the ends part, in m/s² per m/s
    float maxAcceleration = 80.0f; ///< the pull never speeds the weight up faster than this, in m/s²
    /// While stretched, the weight closes on its leader at most this much faster than the leader moves, in m/s:
    /// the stretch a capped pull let grow comes back slowly instead of flinging the weight past its leader.
    float catchUpSpeed = 3.0f;
    /// While taut, the weight's sideways motion about its leader decays at this rate, per second: it swings round a
    /// turn and settles behind instead of circling its leader.
    float swingDamping = 2.0f;
    /// The most force the cable pulls with, in newtons; 0 leaves only the acceleration cap. A weight heavier than
    /// strength / maxAcceleration lags behind its leader.
    float strength = 0.0f;
    float anchorSmoothing = 0.08f; ///< time constant in seconds over which the leader's velocity is followed
    float ropeDamping = 0.02f;     ///< share of the rope points' own motion lost per step
    float width = 0.07f;           ///< drawn thickness in metres
    glm::vec4 colour{0.22f, 0.20f, 0.19f, 1.0f}; ///< sRGB
};

} // namespace hh
