/*
 * Derives matrices, pixel positions and rays from the camera's fields anew on each call, so a
 * changed field takes effect at once. WorldToScreen and ScreenRay both put pixel y downwards,
 * while clip space has y upwards.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace hh {

float Camera::VerticalFovKeepingWidth(float verticalFovDegrees, float referenceAspect, float aspect, float maxDegrees) {
    // Written as a negation so that a NaN aspect also returns the given angle.
    if (!(aspect > 0.0f) || aspect >= referenceAspect)
        return verticalFovDegrees;
    // The half-width of the view at unit depth is tan(fov / 2) * aspect; keep it, and let the height follow.
    const float tanHalf = std::tan(glm::radians(verticalFovDegrees) * 0.5f) * referenceAspect / aspect;
    // With 50 degrees at a reference of 16:9 and an aspect of 1, tanHalf is 0.466 * 1.778 = 0.829,
    // which widens the view to about 79 degrees.
    const float widened = glm::degrees(2.0f * std::atan(tanHalf));
    return std::max(verticalFovDegrees, std::min(widened, maxDegrees));
}

Camera Camera::LookAt(glm::vec3 eye, glm::vec3 target, glm::ivec2 viewport, float verticalFovDegrees) {
    Camera camera;
    camera.position = eye;
    camera.viewport = viewport;
    camera.verticalFovDegrees = verticalFovDegrees;
    // `eye` and `target` must differ, as a zero vector has no direction.
    glm::vec3 forward = glm::normalize(target - eye);
    // Looking straight up or down: any horizontal axis will do for "up".
    glm::vec3 up = std::abs(forward.y) > 0.999f ? glm::vec3(0.0f, 0.0f, -1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    camera.rotation = glm::quatLookAtRH(forward, up);
    return camera;
}

glm::mat4 Camera::View() const {
    glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::inverse(world);
}

float Camera::Aspect() const {
    return static_cast<float>(std::max(viewport.x, 1)) / static_cast<float>(std::max(viewport.y, 1));
}

glm::mat4 Camera::Projection() const {
    return glm::perspective(glm::radians(verticalFovDegrees), Aspect(), nearPlane, farPlane);
}

glm::vec3 Camera::WorldToScreen(glm::vec3 world) const {
    glm::vec4 clip = ViewProjection() * glm::vec4(world, 1.0f);
    // Taken before the clamp below, which keeps the division finite but loses the sign of a tiny
    // w.
    float depth = clip.w;
    if (std::abs(clip.w) < 1e-6f)
        clip.w = 1e-6f;
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(viewport.x), (0.5f - ndc.y * 0.5f) * static_cast<float>(viewport.y), depth};
}

glm::vec3 Camera::ScreenRay(glm::vec2 pixel) const {
    glm::vec2 ndc{pixel.x / static_cast<float>(viewport.x) * 2.0f - 1.0f, 1.0f - pixel.y / static_cast<float>(viewport.y) * 2.0f};
    float tanHalf = std::tan(glm::radians(verticalFovDegrees) * 0.5f);
    glm::vec3 local{ndc.x * tanHalf * Aspect(), ndc.y * tanHalf, -1.0f};
    return glm::normalize(rotation * local);
}

} // namespace hh
