#pragma once
#include <array>
#include <functional>
#include <optional>

#include <glm/glm.hpp>

namespace hh {

class RectTransform;

/// Projects a world position to a screen point (pixels, top-left origin, y down) through a camera; the renderer
/// supplies it. No value when the point cannot be projected.
using WorldToScreen = std::function<std::optional<glm::vec2>(const glm::vec3& world)>;

// Conversions between the screen and the rectangles of screen-space canvases. Screen points are pixels from the
// top-left corner with y down. Both screen-space render modes cover the whole screen, so no camera is needed here.

/// A point of canvas space (relative to the root canvas's pivot) in the space that `localToCanvas` maps from, along a
/// ray straight into the screen; no value when that space is seen edge-on or scaled to nothing.
std::optional<glm::vec2> CanvasPointToLocal(const glm::mat4& localToCanvas, const glm::vec2& canvasPoint);
/// The screen point in the rectangle's own space (relative to its pivot); no value when the rectangle is under no
/// screen-space canvas or is seen edge-on (or scaled to nothing).
std::optional<glm::vec2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, const glm::vec2& screenPoint);
/// A world position, projected to the screen by `worldToScreen`, in the rectangle's own space.
std::optional<glm::vec2> WorldPointToLocalPointInRectangle(const RectTransform& rect, const glm::vec3& world,
                                                           const WorldToScreen& worldToScreen);
/// Whether the screen point falls inside the rectangle.
bool RectangleContainsScreenPoint(const RectTransform& rect, const glm::vec2& screenPoint);
/// The rectangle's corners on the screen (lower-left, upper-left, upper-right, lower-right of the rectangle), in
/// screen pixels with y down; all zero under no screen-space canvas.
std::array<glm::vec2, 4> ScreenCorners(const RectTransform& rect);

} // namespace hh
