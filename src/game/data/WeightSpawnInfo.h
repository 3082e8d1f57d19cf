#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

namespace hh::game {

/// One weight a spawner places: its kind, the grid cell it takes, where it lands and when it starts to appear.
struct WeightSpawnInfo {
    int32_t WeightTypeId = 0;  ///< row id in the weight table
    int32_t PositionIndex = 0; ///< the spawner's grid cell
    glm::vec3 Position{0.0f};
    float ShowDelay = 0.0f; ///< seconds before the appearing animation starts
};

} // namespace hh::game
