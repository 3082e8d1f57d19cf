#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/RenderFrame.h"

namespace hh {

/// The sun's view-projection for a square shadow map around the focus. The box moves in whole texels so shadow
/// edges do not crawl while the camera follows the player.
glm::mat4 FitShadowBox(glm::vec3 sunDirection, const ShadowSettings& settings, int mapSize);

} // namespace hh
