/*
 * Loads a WAV file into a shared, read-only clip of 16-bit samples in the engine's output format.
 * SDL decodes the file, a conversion is planned and run in a scratch buffer if needed, and the
 * result is copied into the clip's sample vector.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/audio/AudioFormat.h"

namespace hh {

double AudioClip::Seconds() const { return static_cast<double>(m_Samples.size()) / AudioFormat::kSampleRate; }

Result<std::shared_ptr<const AudioClip>> AudioClip::LoadWav(const std::filesystem::path& file) {
    SDL_RWops* stream = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!stream)
        return Error{fmt::format("{}: cannot open: {}", file.string(), SDL_GetError())};
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    // The 1 makes SDL close the stream, even on failure, so no path here closes it.
    if (!SDL_LoadWAV_RW(stream, 1, &spec, &data, &bytes))
        return Error{fmt::format("{}: not a WAV file SDL can read: {}", file.string(), SDL_GetError())};

    SDL_AudioCVT convert{};
    const int built = SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                        AudioFormat::kChannels, AudioFormat::kSampleRate);
    if (built < 0) {
        SDL_FreeWAV(data);
        return Error{fmt::format("{}: cannot convert its audio format: {}", file.string(), SDL_GetError())};
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate stage: 1000
    // bytes with len_mult 4 take 4000.
    std::vector<Uint8> buffer(static_cast<size_t>(bytes) * static_cast<size_t>(std::max(convert.len_mult, 1)));
    std::memcpy(buffer.data(), data, bytes);
    SDL_FreeWAV(data);
    size_t converted = bytes;
    // 0 means the data already has the target format and is used as it is.
    if (built == 1) {
        convert.buf = buffer.data();
        convert.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&convert) != 0)
            return Error{fmt::format("{}: cannot convert its audio format: {}", file.string(), SDL_GetError())};
        converted = static_cast<size_t>(convert.len_cvt);
    }
    // Division drops an incomplete last sample: 7 bytes give 3 samples.
    std::vector<int16_t> samples(converted / sizeof(int16_t));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(int16_t));
    if (samples.empty())
        return Error{fmt::format("{}: holds no samples", file.string())};
    return std::make_shared<const AudioClip>(std::move(samples));
}

} // namespace hh
