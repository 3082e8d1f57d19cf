/*
 * Carries points between screen pixels and a rectangle's own space, by way of the root canvas's
 * space. Going in, a world position is projected to a screen point, shifted into canvas space and
 * met with the rectangle's plane; the hit test builds on that result. Going out, the corners take
 * the reverse shift. Nothing is stored between calls, and a missing screen-space canvas ends each
 * path early.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace hh {
namespace {

/// The root screen-space canvas of the rectangle, if any.
const Canvas* ScreenCanvas(const RectTransform& rect) {
    const Canvas* root = Canvas::RootOf(rect.Owner());
    return root && root->IsScreenSpace() ? root : nullptr;
}

} // namespace

std::optional<glm::vec2> CanvasPointToLocal(const glm::mat4& localToCanvas, const glm::vec2& canvasPoint) {
    // A matrix that flattens space has no inverse. For a plain uniform scale the determinant is
    // its cube, so scales below about 0.0001 end here too.
    if (std::abs(glm::determinant(localToCanvas)) < 1e-12f)
        return std::nullopt;
    const glm::mat4 fromCanvas = glm::inverse(localToCanvas);
    // A ray through the point straight into the screen, met with the local plane z = 0.
    const glm::vec3 origin(fromCanvas * glm::vec4(canvasPoint, 0.0f, 1.0f));
    // With w = 0 the matrix's translation leaves the direction alone.
    const glm::vec3 direction(fromCanvas * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    if (std::abs(direction.z) < 1e-6f)
        return std::nullopt;
    // Solves origin.z + t * direction.z = 0: origin.z = 6 and direction.z = -2 give t = 3.
    const float t = -origin.z / direction.z;
    return glm::vec2(origin + direction * t);
}

std::optional<glm::vec2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, const glm::vec2& screenPoint) {
    const Canvas* canvas = ScreenCanvas(rect);
    if (!canvas)
        return std::nullopt;
    // Adding the minimum moves the origin from the canvas's lower-left corner to its pivot: with a
    // minimum of (-400, -300), (500, 300) becomes (100, 0).
    return CanvasPointToLocal(rect.LocalToCanvas(), canvas->ScreenToCanvas(screenPoint) + canvas->LocalRect().min);
}

std::optional<glm::vec2> WorldPointToLocalPointInRectangle(const RectTransform& rect, const glm::vec3& world,
                                                           const WorldToScreen& worldToScreen) {
    const std::optional<glm::vec2> screen = worldToScreen(world);
    if (!screen)
        return std::nullopt;
    return ScreenPointToLocalPointInRectangle(rect, *screen);
}

bool RectangleContainsScreenPoint(const RectTransform& rect, const glm::vec2& screenPoint) {
    const std::optional<glm::vec2> local = ScreenPointToLocalPointInRectangle(rect, screenPoint);
    return local && rect.Rect().Contains(*local);
}

std::array<glm::vec2, 4> ScreenCorners(const RectTransform& rect) {
    std::array<glm::vec2, 4> corners{};
    const Canvas* canvas = ScreenCanvas(rect);
    if (!canvas)
        return corners;
    const glm::mat4 toCanvas = rect.LocalToCanvas();
    const glm::vec2 canvasOrigin = canvas->LocalRect().min;
    const std::array<glm::vec2, 4> points = rect.Rect().Corners();
    for (size_t i = 0; i < 4; ++i) {
        const glm::vec2 canvasPoint(toCanvas * glm::vec4(points[i], 0.0f, 1.0f));
        corners[i] = canvas->CanvasToScreen(canvasPoint - canvasOrigin);
    }
    return corners;
}

} // namespace hh
