#pragma once
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/RectTransformUtility.h"

namespace hh {

struct Camera;

/// The UI screen point (pixels, top-left origin, y down) where the camera sees a world position; no value behind the
/// camera. `screenSize` is the UI's screen; the camera's viewport (drawable pixels) is scaled to it.
std::optional<glm::vec2> ProjectToUiScreen(const Camera& camera, glm::vec2 screenSize, const glm::vec3& world);

/// ProjectToUiScreen as the UI's WorldToScreen, for placing fly-ups and bubbles over world positions. It reads the
/// camera at every call, so it follows a moving camera; the camera must outlive it.
WorldToScreen CameraWorldToScreen(const Camera& camera, glm::vec2 screenSize);

} // namespace hh
