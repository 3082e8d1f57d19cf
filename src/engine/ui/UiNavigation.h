#pragma once
#include <vector>

#include <glm/vec2.hpp>

namespace hh {

class Selectable;
class World;

/// A way to move keyboard or gamepad focus across the screen.
enum class NavDirection { Up, Down, Left, Right };

/// A selectable that focus can reach, with its rectangle on the screen (pixels, top-left origin, y down).
struct NavTarget {
    Selectable* selectable = nullptr;
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Centre() const { return (min + max) * 0.5f; }
};

/// The selectables keyboard and gamepad focus can reach, in reading order (rows top to bottom, left to right
/// within a row): live and interactable, under canvas groups that show them and let the pointer through, on the
/// screen, and the pointer's front hit at the middle of the on-screen part of one of their graphics - so a window
/// over others keeps focus off the controls it covers, exactly as it keeps the pointer off them. `focused`, the
/// control holding the focus, counts even while it is locked (not interactable), so focus can rest on a control
/// that is only cooling down and move on from it.
std::vector<NavTarget> CollectNavigable(const World& world, const Selectable* focused = nullptr);

/// Whether a focused selectable may keep the focus: live, on a canvas, under canvas groups that show it and let it
/// be used. A control that locks itself for a moment (a cooldown) keeps it, so a player pressing again and again
/// stays on it. Cheap enough for every frame; it does not look at what covers the selectable.
bool CanKeepFocus(const Selectable& selectable);

/// The target after `from` in reading order (before it when `backwards`), wrapping round; the first (or last) when
/// `from` is not among the targets. Null when there are none.
const NavTarget* NextInReadingOrder(const std::vector<NavTarget>& targets, const Selectable* from, bool backwards);

/// The nearest target from `from` in the direction, favouring those in line with it. Null when none lies that way
/// or `from` is not among the targets.
const NavTarget* NearestInDirection(const std::vector<NavTarget>& targets, const Selectable* from,
                                    NavDirection direction);

} // namespace hh
