/*
 * Builds the fixed colour sets of the player and two partners, which share the same eye, bar and
 * plate colours.
 */
#include "engine/anim/HumanoidPalette.h"

#include "engine/core/Assert.h"

namespace hh {
namespace {

constexpr glm::vec3 kEyes(0.08f, 0.08f, 0.10f);
constexpr glm::vec3 kBar(0.78f, 0.78f, 0.82f);
constexpr glm::vec3 kPlates(0.86f, 0.16f, 0.18f);

} // namespace

HumanoidPalette HumanoidPalette::Player() {
    // Filled by position, so the values must follow the field order skin, hair, eyes, shirt,
    // shorts, shoes, bar, plates; all are vec3, so a swapped pair would still compile.
    return {{1.00f, 0.80f, 0.64f}, {0.36f, 0.21f, 0.10f}, kEyes,  {0.16f, 0.56f, 0.98f},
            {0.10f, 0.16f, 0.40f}, {0.97f, 0.29f, 0.24f}, kBar, kPlates};
}

HumanoidPalette HumanoidPalette::Partner(int index) {
    HH_ASSERT(index == 0 || index == 1, "there are two partner palettes, 0 and 1");
    if (index == 0)
        return {{0.82f, 0.60f, 0.44f}, {0.10f, 0.08f, 0.07f}, kEyes,  {0.26f, 0.80f, 0.36f},
                {0.20f, 0.20f, 0.24f}, {0.96f, 0.96f, 0.96f}, kBar, kPlates};
    return {{0.56f, 0.38f, 0.26f}, {0.06f, 0.05f, 0.05f}, kEyes,  {0.99f, 0.56f, 0.10f},
            {0.46f, 0.19f, 0.62f}, {0.20f, 0.72f, 0.92f}, kBar, kPlates};
}

} // namespace hh
