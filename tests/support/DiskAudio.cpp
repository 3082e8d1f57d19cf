/*
 * Points SDL's disk driver at a file in a temp folder through the environment, waits on that
 * file's size, and reads it back as samples, whose peak tells sound from silence.
 */
#include "support/DiskAudio.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/audio/AudioFormat.h"

namespace hh::test {

DiskAudio::DiskAudio() { setenv("SDL_DISKAUDIOFILE", File().c_str(), 1); }

DiskAudio::~DiskAudio() { unsetenv("SDL_DISKAUDIOFILE"); }

void DiskAudio::WaitFor(double seconds) const {
    // A mono sample takes two bytes, so at a rate of 48000 half a second would be 48000 bytes.
    const auto bytes = static_cast<std::uintmax_t>(seconds * AudioFormat::kSampleRate * 2);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::error_code ignored;
    while (std::filesystem::file_size(File(), ignored) < bytes && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

std::vector<int16_t> DiskAudio::Samples() const { return ReadSamples(File()); }

std::vector<int16_t> ReadSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An odd last byte is dropped: 7 bytes give 3 samples.
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t sample : samples)
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return peak;
}

} // namespace hh::test
