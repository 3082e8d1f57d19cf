#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Result.h"

namespace hh {

/// A sound held whole in memory as signed 16-bit mono samples at the mixing rate.
class AudioClip {
public:
    explicit AudioClip(std::vector<int16_t> samples) : m_Samples(std::move(samples)) {}

    /// Reads a WAV file in any format SDL reads and converts it to the mixing format.
    static Result<std::shared_ptr<const AudioClip>> LoadWav(const std::filesystem::path& file);

    const std::vector<int16_t>& Samples() const { return m_Samples; }
    double Seconds() const;

private:
    std::vector<int16_t> m_Samples;
};

} // namespace hh
