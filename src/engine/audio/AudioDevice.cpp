/*
 * Opens SDL's default playback device in the mixing format and passes each block SDL asks for to a
 * caller-supplied function. Open starts the audio subsystem, opens the device with the new object
 * as the callback's user data, and only then lets playback run. Callback turns SDL's raw byte
 * buffer into a span of samples for m_Fill.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <fmt/format.h>

#include "engine/audio/AudioFormat.h"

namespace hh {

Result<std::unique_ptr<AudioDevice>> AudioDevice::Open(const AudioDeviceConfig& config, Fill fill) {
    if (!config.driver.empty())
        SDL_SetHint(SDL_HINT_AUDIODRIVER, config.driver.c_str());
    const int failed = SDL_InitSubSystem(SDL_INIT_AUDIO);
    // The driver hint matters only while the subsystem starts; resetting it keeps this choice from
    // reaching a later start.
    if (!config.driver.empty())
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (failed)
        return Error{fmt::format("SDL's audio did not start ({})", SDL_GetError())};

    // The object is on the heap before the device opens because its address becomes the callback's
    // userdata.
    std::unique_ptr<AudioDevice> device(new AudioDevice(std::move(fill)));
    SDL_AudioSpec wanted{};
    wanted.freq = AudioFormat::kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = AudioFormat::kChannels;
    wanted.samples = static_cast<Uint16>(config.blockSamples);
    wanted.callback = &AudioDevice::Callback;
    wanted.userdata = device.get();
    // No allowed changes: SDL converts to what the hardware takes, so the mixer sees one format everywhere.
    device->m_Device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device->m_Device == 0) {
        Error error{fmt::format("no audio device on the '{}' driver ({})", SDL_GetCurrentAudioDriver()
                                                                              ? SDL_GetCurrentAudioDriver()
                                                                              : "?",
                                SDL_GetError())};
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return error;
    }
    device->m_Driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    // SDL opens devices paused, so the callback first runs after this, with m_Device and m_Driver
    // already set.
    SDL_PauseAudioDevice(device->m_Device, 0);
    return device;
}

AudioDevice::~AudioDevice() {
    // Closing waits for a running callback, so nothing it touches goes away under it.
    SDL_CloseAudioDevice(m_Device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    // A mono sample takes two bytes, so 1024 bytes become a span of 512.
    device->m_Fill(std::span<int16_t>(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / 2));
}

} // namespace hh
