#pragma once
#include <array>

#include <glm/glm.hpp>

namespace hh {

/// An axis-aligned rectangle: its lower-left corner and size, in whatever space the caller names (y up).
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    /// Lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec2, 4> Corners() const {
        const glm::vec2 max = Max();
        return {min, glm::vec2(min.x, max.y), max, glm::vec2(max.x, min.y)};
    }
    /// Half-open on the far edges, so two rectangles that share an edge never both contain a point of it.
    bool Contains(const glm::vec2& point) const {
        const glm::vec2 max = Max();
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }
};

} // namespace hh
