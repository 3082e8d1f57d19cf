#include "engine/core/Random.h"

namespace hh {

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    std::uniform_int_distribution<int> distribution(min, max - 1);
    return distribution(m_Engine);
}

float Random::Range(float min, float max) {
    if (max <= min)
        return min;
    // Uniform over [0, 1] inclusive of both ends, then scaled.
    const uint64_t raw = m_Engine() >> 40; // 24 bits
    const float unit = static_cast<float>(raw) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * unit;
}

} // namespace hh
