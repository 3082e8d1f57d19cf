#pragma once

namespace hh {

/// A unit shape centred at the origin: Sphere, Box and RoundedBox fill the unit cube; Capsule and
/// Cylinder are 1 wide and 2 tall along y. A part's matrix scales the unit shape to its size.
enum class PrimitiveKind { Sphere, Capsule, RoundedBox, Box, Cylinder };

} // namespace hh
