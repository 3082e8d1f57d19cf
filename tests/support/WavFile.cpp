/*
 * Makes test sounds and stores them: a tone is sampled into a buffer of 16-bit values, and such a
 * buffer goes to disk behind a 44-byte header. All sizes come from the buffer before the first
 * write, so the header is never patched. Numbers go out as they lie in memory, which gives WAV's
 * little-endian order on little-endian hosts.
 */
#include "support/WavFile.h"

#include <cmath>
#include <fstream>
#include <numbers>

namespace hh::test {
namespace {

void Put32(std::ofstream& out, uint32_t value) { out.write(reinterpret_cast<const char*>(&value), 4); }
void Put16(std::ofstream& out, uint16_t value) { out.write(reinterpret_cast<const char*>(&value), 2); }

} // namespace

void WriteWav(const std::filesystem::path& file, const std::vector<int16_t>& samples, int sampleRate, int channels) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    const auto bytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // Counts what follows this field: the 44-byte header less its first 8, plus the samples; 100
    // samples give 236.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, static_cast<uint32_t>(sampleRate));
    Put32(out, static_cast<uint32_t>(sampleRate * channels * 2));
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

std::vector<int16_t> SineSamples(double seconds, double hertz, int sampleRate, int channels) {
    // Part frames are dropped: 0.5 s at 11025 Hz gives 5512.
    const auto frames = static_cast<size_t>(seconds * sampleRate);
    std::vector<int16_t> samples(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] = static_cast<int16_t>(
                16000.0 * std::sin(2.0 * std::numbers::pi * hertz * static_cast<double>(i) / sampleRate));
    return samples;
}

} // namespace hh::test
