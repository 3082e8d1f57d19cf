#pragma once
#include <glm/vec2.hpp>

namespace hh {
class GameObject;
class UiResources;
} // namespace hh

namespace hh::test {

/// A screen rectangle in pixels, y down.
struct ScreenBox {
    glm::vec2 min, max;
    bool Contains(glm::vec2 p, float margin) const {
        return p.x >= min.x - margin && p.x < max.x + margin && p.y >= min.y - margin && p.y < max.y + margin;
    }
    bool Overlaps(const ScreenBox& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
};

/// Where a UI object's rectangle lands on the screen.
ScreenBox BoxOf(const GameObject& object);

/// Every active label under root lays out inside its rectangle at the size the drawer picks (canvas units times
/// `unit` pixels), without breaking a word across lines; returns how many labels were checked.
int ExpectLabelsFit(const GameObject& root, UiResources& resources, float unit);

} // namespace hh::test
