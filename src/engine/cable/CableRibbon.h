#pragma once
#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace hh {

/// Rope points subdivided along a Catmull-Rom spline through them, so a 12-point rope draws as a smooth curve.
/// `out` is refilled; it passes through every input point.
void SmoothCablePoints(std::span<const glm::vec3> points, std::vector<glm::vec3>& out, int subdivisions = 4);

} // namespace hh
