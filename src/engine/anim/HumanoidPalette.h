#pragma once
#include <glm/glm.hpp>

namespace hh {

/// The colours of one character, linear RGB 0..1. The defaults are a plain grey figure; the game's characters
/// get theirs from a palette table.
struct HumanoidPalette {
    glm::vec3 skin{0.80f, 0.80f, 0.80f};
    glm::vec3 hair{0.30f, 0.30f, 0.30f};
    glm::vec3 eyes{0.10f, 0.10f, 0.10f};
    glm::vec3 shirt{0.60f, 0.60f, 0.60f};
    glm::vec3 shorts{0.40f, 0.40f, 0.40f};
    glm::vec3 shoes{0.20f, 0.20f, 0.20f};
    glm::vec3 bar{0.78f, 0.78f, 0.82f};    ///< Workout barbell handle.
    glm::vec3 plates{0.50f, 0.50f, 0.50f}; ///< Workout barbell weights.
};

} // namespace hh
