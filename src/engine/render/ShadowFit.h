#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/RenderFrame.h"

namespace hh {

/// The sun's view-projection for a square shadow map around the focus. The box moves in whole texels so shadow
/// edges do not crawl while the camera follows the player. The map's rows run along `screenRight` (the camera's
/// right) where the sun allows, so neighbouring pixels on screen read neighbouring texels: on a software
/// rasteriser that is most of the cost of a shadow lookup. A `step` in metres moves the box by whole steps of it
/// instead (in depth too), to the nearest: it stays put while the focus moves within half a step.
glm::mat4 FitShadowBox(glm::vec3 sunDirection, const ShadowSettings& settings, int mapSize,
                       glm::vec3 screenRight = {1.0f, 0.0f, 0.0f}, float step = 0.0f);

} // namespace hh
