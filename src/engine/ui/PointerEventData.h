#pragma once
#include <glm/glm.hpp>

namespace hh {

class GameObject;
class Graphic;

/// What a pointer handler is told. Positions are screen pixels from the top-left corner, y down.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    /// Movement since the previous event of this pointer.
    glm::vec2 delta{0.0f};
    /// Where the current press began.
    glm::vec2 pressPosition{0.0f};
    /// Wheel or two-finger scroll, for scroll handlers.
    glm::vec2 scrollDelta{0.0f};
    /// The graphic under the pointer, if any.
    Graphic* hit = nullptr;
    bool dragging = false;
};

} // namespace hh
