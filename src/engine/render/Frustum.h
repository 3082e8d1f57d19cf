#pragma once
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace hh {

/// The six planes of a view-projection's clip volume, for culling bounding spheres.
struct Frustum {
    std::array<glm::vec4, 6> planes; ///< xyz inward normal (unit), w offset

    static Frustum FromMatrix(const glm::mat4& viewProjection);
    /// False only when the sphere lies wholly outside one plane.
    bool Intersects(glm::vec3 centre, float radius) const;
};

} // namespace hh
