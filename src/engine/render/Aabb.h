#pragma once

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vector_relational.hpp>

namespace hh {

/// An axis-aligned box, min corner to max corner.
struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 Centre() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
    bool Contains(glm::vec3 point) const {
        return glm::all(glm::greaterThanEqual(point, min)) && glm::all(glm::lessThanEqual(point, max));
    }

    /// The smallest axis-aligned box holding this box moved by `transform` (all eight corners).
    Aabb Transformed(const glm::mat4& transform) const {
        // Arvo's method: each axis of the matrix adds its smaller and larger contribution.
        Aabb out{glm::vec3(transform[3]), glm::vec3(transform[3])};
        for (int axis = 0; axis < 3; ++axis) {
            const glm::vec3 column(transform[axis]);
            const glm::vec3 a = column * min[axis];
            const glm::vec3 b = column * max[axis];
            out.min += glm::min(a, b);
            out.max += glm::max(a, b);
        }
        return out;
    }
};

} // namespace hh
