#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace hh::test {

/// Writes 16-bit PCM samples (interleaved when `channels` > 1) as a WAV file, creating its folders.
void WriteWav(const std::filesystem::path& file, const std::vector<int16_t>& samples, int sampleRate, int channels = 1);

/// A sine at half scale.
std::vector<int16_t> SineSamples(double seconds, double hertz, int sampleRate, int channels = 1);

} // namespace hh::test
