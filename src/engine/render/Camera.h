#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace hh {

/// A perspective camera. Right-handed: it looks down its local -Z with +Y up (the OpenGL convention).
struct Camera {
    glm::vec3 position{0.0f, 10.0f, 10.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float verticalFovDegrees = 50.0f;
    float nearPlane = 0.1f;
    float farPlane = 200.0f;
    glm::ivec2 viewport{1280, 720}; ///< Drawable size in pixels; sets the aspect ratio.

    /// The vertical field of view that shows, at `aspect`, as wide a view as `verticalFovDegrees` shows at
    /// `referenceAspect`; an aspect at or above the reference keeps the given one, and the result stays at most
    /// `maxDegrees` (a very tall screen gives up some width rather than a fisheye view).
    static float VerticalFovKeepingWidth(float verticalFovDegrees, float referenceAspect, float aspect, float maxDegrees);
    /// A camera at `eye` turned to face `target`.
    static Camera LookAt(glm::vec3 eye, glm::vec3 target, glm::ivec2 viewport, float verticalFovDegrees = 50.0f);

    glm::mat4 View() const;
    glm::mat4 Projection() const;
    glm::mat4 ViewProjection() const { return Projection() * View(); }
    glm::vec3 Forward() const { return rotation * glm::vec3(0.0f, 0.0f, -1.0f); }
    glm::vec3 Right() const { return rotation * glm::vec3(1.0f, 0.0f, 0.0f); }
    glm::vec3 Up() const { return rotation * glm::vec3(0.0f, 1.0f, 0.0f); }
    float Aspect() const;

    /// Drawable pixel (top-left origin) of a world point and its view depth; depth <= 0 is behind the camera.
    glm::vec3 WorldToScreen(glm::vec3 world) const;
    /// Unit direction of the ray from the camera through a drawable pixel (top-left origin).
    glm::vec3 ScreenRay(glm::vec2 pixel) const;
};

} // namespace hh
