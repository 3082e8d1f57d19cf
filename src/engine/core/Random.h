#pragma once
#include <cstdint>
#include <random>

namespace hh {

/// The engine's random numbers; seedable so tests and the bot replay the same run.
class Random {
public:
    explicit Random(uint64_t seed = 5489u) : m_Engine(seed) {}

    void Seed(uint64_t seed) { m_Engine.seed(seed); }
    /// An integer in [min, max): the upper bound is excluded; returns min when the range is empty.
    int Range(int min, int max);
    /// A float in [min, max]: both bounds included.
    float Range(float min, float max);
    /// A float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 m_Engine;
};

} // namespace hh
