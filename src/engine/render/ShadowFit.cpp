/*
 * Builds the sun's orthographic view-projection by rotating the focus into light space, snapping
 * it to a grid there and centring the box on the result.
 */
#include "engine/render/ShadowFit.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace hh {

glm::mat4 FitShadowBox(glm::vec3 sunDirection, const ShadowSettings& settings, int mapSize, glm::vec3 screenRight,
                       float step) {
    glm::vec3 d = glm::normalize(sunDirection);
    // lookAt's x axis is cross(d, up); this up makes it screenRight without its part along d.
    glm::vec3 up = glm::cross(screenRight, d);
    // The cross product vanishes when the sun runs along screenRight; a world axis not parallel to
    // d then keeps lookAt valid.
    if (glm::length(up) < 1e-3f)
        up = std::abs(d.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    glm::mat4 view = glm::lookAt(glm::vec3(0.0f), d, glm::normalize(up));
    glm::vec3 f = glm::vec3(view * glm::vec4(settings.focus, 1.0f));
    // World size of one texel: a halfExtent of 20 with a 1000 texel map gives 0.04.
    float texel = 2.0f * settings.halfExtent / static_cast<float>(mapSize);
    // With a step of 2, a coordinate of 4.9 becomes 4 and 5.1 becomes 6.
    if (step > 0.0f)
        f = glm::round(f / step) * step;
    f.x = std::floor(f.x / texel) * texel;
    f.y = std::floor(f.y / texel) * texel;
    float half = settings.halfExtent;
    // The view looks down its negative z, so the focus lies at distance -f.z, midway between the
    // near and far planes.
    glm::mat4 projection = glm::ortho(f.x - half, f.x + half, f.y - half, f.y + half,
                                      -f.z - settings.depthRange * 0.5f, -f.z + settings.depthRange * 0.5f);
    return projection * view;
}

} // namespace hh
