#pragma once
#include <optional>

#include <glm/vec2.hpp>

namespace hh {
class GameObject;
class World;
} // namespace hh

namespace hh::app {

/// What became of a tap on a UI object.
enum class TapOutcome {
    Pressed,   ///< pressed and released at its centre through the UI
    Hidden,    ///< not shown (inactive in the hierarchy, or no rectangle)
    Disabled,  ///< a control that does not react now
    OffScreen, ///< its centre lies outside the screen
    Covered,   ///< at its centre the pointer hits something else
};

/// Presses UI objects the way a finger does: at the centre of the object's rectangle on screen, through the world's
/// UI event system, its raycast and the controls' own click path. An object is pressed only when a finger could
/// press it: shown, reacting, with its centre on screen and the pointer there hitting the object or one of its
/// children. The taps use a pointer id of their own, so they never mix with the mouse's or a finger's.
class BotPointer {
public:
    /// The mouse is pointer 0 and fingers 1 + n; this one is neither.
    static constexpr int PointerId = -1;

    explicit BotPointer(World& world) : m_World(&world) {}

    /// The screen point a tap on the object would use (pixels, top-left origin, y down), or why there is none.
    TapOutcome Check(const GameObject& object, glm::vec2* point = nullptr) const;
    /// Presses and releases at the object's centre when Check allows it; nothing is sent otherwise.
    TapOutcome Tap(const GameObject& object);

private:
    World* m_World;
};

} // namespace hh::app
