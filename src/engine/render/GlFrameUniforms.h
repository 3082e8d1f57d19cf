#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace hh {

/// The std140 "Frame" uniform block every program reads; only vec4 and mat4 so the layout matches C++.
struct GlFrameUniforms {
    glm::mat4 viewProj{1.0f};
    glm::mat4 lightViewProj{1.0f};
    glm::vec4 cameraPosition{0.0f};
    glm::vec4 cameraRight{1.0f, 0.0f, 0.0f, 0.0f}; ///< w: tan of half the horizontal field of view
    glm::vec4 cameraUp{0.0f, 1.0f, 0.0f, 0.0f};    ///< w: tan of half the vertical field of view
    glm::vec4 cameraForward{0.0f, 0.0f, -1.0f, 0.0f};
    glm::vec4 sunDirection{0.0f, 1.0f, 0.0f, 0.0f}; ///< Towards the sun.
    glm::vec4 sunColour{1.0f};                      ///< Times intensity.
    glm::vec4 skyAmbient{0.5f};                     ///< Times intensity.
    glm::vec4 groundAmbient{0.3f};
    glm::vec4 fogColour{1.0f};
    glm::vec4 fogParams{0.0f};    ///< start, 1 / (end - start), strongest fog (0 when off)
    glm::vec4 shadowParams{0.0f}; ///< enabled, strength, texel size, normal offset (metres)
    glm::vec4 skyZenith{0.0f};
    glm::vec4 skyHorizon{0.0f};
    glm::vec4 skyGround{0.0f};
    glm::vec4 viewport{1.0f};     ///< width, height
};

} // namespace hh
