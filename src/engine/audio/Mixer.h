#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/audio/AudioCommand.h"

namespace hh {

/// Sums the playing voices and the looping music into signed 16-bit mono blocks. It runs on the audio thread and
/// never allocates or locks there; the main thread reaches it only through commands.
class Mixer {
public:
    static constexpr int kMaxVoices = 32;
    /// Music level under a full-screen card or a celebration.
    static constexpr float kDuckedMusic = 0.25f;
    /// Seconds the music takes to fade in, duck or come back.
    static constexpr float kMusicRampSeconds = 0.3f;

    void Apply(const AudioCommand& command);
    /// Fills the block; silence while paused.
    void Mix(std::span<int16_t> out);

    int PlayingVoices() const;
    bool MusicPlaying() const { return m_Music.clip != nullptr; }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceId id = 0;
        double position = 0.0; ///< in source samples; fractional under pitch
        double step = 1.0;
        float gain = 1.0f;
    };
    struct Music {
        std::shared_ptr<const AudioClip> clip;
        size_t position = 0;
        float gain = 1.0f;
    };

    void StartVoice(const AudioCommand& command);
    void MixVoice(Voice& voice, std::span<float> block);
    void MixMusic(std::span<float> block);
    float MusicTarget() const;

    std::array<Voice, kMaxVoices> m_Voices;
    Music m_Music;
    float m_MusicLevel = 0.0f; ///< follows MusicTarget() on a ramp, so nothing clicks
    bool m_SoundMuted = false;
    bool m_MusicMuted = false;
    bool m_Ducked = false;
    size_t m_DuckedSamples = 0; ///< a moment's ducking still to run, on top of m_Ducked
    bool m_Paused = false;
};

} // namespace hh
