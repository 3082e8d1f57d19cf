#pragma once
#include <cmath>

#include <glm/vec3.hpp>

namespace hh {

/// sRGB to linear with the same 2.2 power curve the shaders use, so CPU and GPU colours agree.
inline glm::vec3 SrgbToLinear(glm::vec3 c) {
    return {std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f)};
}

} // namespace hh
