#pragma once
#include <glm/glm.hpp>

namespace hh {

/// The colours of one character, linear RGB 0..1.
struct HumanoidPalette {
    glm::vec3 skin;
    glm::vec3 hair;
    glm::vec3 eyes;
    glm::vec3 shirt;
    glm::vec3 shorts;
    glm::vec3 shoes;
    glm::vec3 bar;    ///< Workout barbell handle.
    glm::vec3 plates; ///< Workout barbell weights.

    /// Blue shirt, navy shorts, red shoes.
    static HumanoidPalette Player();
    /// The two partners, index 0 (green) or 1 (orange and purple); other indices are an error.
    static HumanoidPalette Partner(int index);
};

} // namespace hh
