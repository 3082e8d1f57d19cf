/*
 * Builds an orthographic light view around the shadow focus and snaps it to the shadow map's texel
 * grid.
 */
#include "engine/render/ShadowFit.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace hh {

glm::mat4 FitShadowBox(glm::vec3 sunDirection, const ShadowSettings& settings, int mapSize) {
    glm::vec3 d = glm::normalize(sunDirection);
    // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical
    // sun uses z.
    glm::vec3 up = std::abs(d.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    glm::mat4 view = glm::lookAt(glm::vec3(0.0f), d, up);
    glm::vec3 f = glm::vec3(view * glm::vec4(settings.focus, 1.0f));
    // With halfExtent 16 and a 1024 map a texel is 0.03125 units, so f.x = 1.02 snaps to 1.0.
    float texel = 2.0f * settings.halfExtent / static_cast<float>(mapSize);
    f.x = std::floor(f.x / texel) * texel;
    f.y = std::floor(f.y / texel) * texel;
    float half = settings.halfExtent;
    // The view looks down -z, so -f.z is the focus's distance along the light and sits mid-range.
    glm::mat4 projection = glm::ortho(f.x - half, f.x + half, f.y - half, f.y + half,
                                      -f.z - settings.depthRange * 0.5f, -f.z + settings.depthRange * 0.5f);
    return projection * view;
}

} // namespace hh
