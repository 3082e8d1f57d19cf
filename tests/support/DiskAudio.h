#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace hh::test {

/// SDL's disk audio driver writes what the device plays to a file, in real time. It reads the file's name from the
/// environment only; the variable is set while the object lives.
class DiskAudio {
public:
    DiskAudio();
    ~DiskAudio();
    DiskAudio(const DiskAudio&) = delete;
    DiskAudio& operator=(const DiskAudio&) = delete;

    std::string File() const { return (m_Dir / "out.raw").string(); }
    /// Waits until the device has written `seconds` of sound, or ten seconds have passed.
    void WaitFor(double seconds) const;
    /// What was written, as the mixer's 16-bit mono samples.
    std::vector<int16_t> Samples() const;

private:
    TempDir m_Dir;
};

/// A raw file of the mixer's 16-bit mono samples, as the disk driver writes it.
std::vector<int16_t> ReadSamples(const std::filesystem::path& file);

/// The largest absolute sample; 0 is silence.
int Peak(const std::vector<int16_t>& samples);

} // namespace hh::test
