#pragma once
#include <cstdint>
#include <memory>

namespace hh {

class AudioClip;

/// A voice as the caller knows it; 0 is no voice.
using VoiceId = uint32_t;

/// One request from the main thread to the mixer, applied on the audio thread before the next block is mixed.
struct AudioCommand {
    enum class Kind {
        PlayVoice, StopVoice, StopAllVoices, PlayMusic, StopMusic, SoundMuted, MusicMuted, Ducked, DuckedFor, Paused
    };

    Kind kind = Kind::PlayVoice;
    VoiceId voice = 0;                       ///< PlayVoice, StopVoice
    std::shared_ptr<const AudioClip> clip;   ///< PlayVoice, PlayMusic
    float gain = 1.0f;                       ///< PlayVoice, PlayMusic
    float pitch = 1.0f;                      ///< PlayVoice: playback speed, 2 = an octave up
    bool on = false;                         ///< SoundMuted, MusicMuted, Ducked, Paused
    float seconds = 0.0f;                    ///< DuckedFor
};

} // namespace hh
