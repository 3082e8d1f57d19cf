#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/core/Result.h"

namespace hh {

/// Which device to open.
struct AudioDeviceConfig {
    /// SDL's audio driver by name ("dummy", "disk", "pulseaudio"); empty lets SDL choose, which honours
    /// SDL_AUDIODRIVER.
    std::string driver;
    /// Samples per block the callback fills: 512 at 22050 Hz is 23 ms of latency.
    int blockSamples = 512;
};

/// An open SDL playback device in the mixing format. Its callback runs on SDL's audio thread.
class AudioDevice {
public:
    using Fill = std::function<void(std::span<int16_t> out)>;

    /// Starts SDL's audio and opens the default device, running `fill` from then on; the error says what SDL said.
    static Result<std::unique_ptr<AudioDevice>> Open(const AudioDeviceConfig& config, Fill fill);
    ~AudioDevice();

    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    const std::string& DriverName() const { return m_Driver; }

private:
    explicit AudioDevice(Fill fill) : m_Fill(std::move(fill)) {}
    static void Callback(void* self, uint8_t* stream, int bytes);

    Fill m_Fill;
    uint32_t m_Device = 0;
    std::string m_Driver;
};

} // namespace hh
