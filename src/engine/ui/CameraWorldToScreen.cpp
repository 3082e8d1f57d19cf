/*
 * Projects a world point through the camera and rescales it from the camera's viewport to the UI's
 * screen.
 */
#include "engine/ui/CameraWorldToScreen.h"

#include "engine/render/Camera.h"

namespace hh {

std::optional<glm::vec2> ProjectToUiScreen(const Camera& camera, glm::vec2 screenSize, const glm::vec3& world) {
    if (camera.viewport.x <= 0 || camera.viewport.y <= 0)
        return std::nullopt;
    const glm::vec3 projected = camera.WorldToScreen(world);
    if (!(projected.z > 0.0f))
        return std::nullopt;
    // With a 200x100 viewport and a 100x50 screen, a projected (50, 20) becomes (25, 10).
    return glm::vec2(projected) * screenSize / glm::vec2(camera.viewport);
}

// The screen size is captured by value, so a resized screen needs a new function.
WorldToScreen CameraWorldToScreen(const Camera& camera, glm::vec2 screenSize) {
    return [&camera, screenSize](const glm::vec3& world) { return ProjectToUiScreen(camera, screenSize, world); };
}

} // namespace hh
