#pragma once

namespace hh {

/// How a push on a rigid body is read.
enum class ForceMode {
    Force,          ///< newtons, over the coming fixed step
    Impulse,        ///< newton-seconds, at once
    VelocityChange, ///< metres per second, at once, whatever the mass
};

} // namespace hh
