#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioCommand.h"

namespace hh {
class AudioClip;
class AudioSystem;
} // namespace hh

namespace hh::fw {

class ResourceManager;

/// What was asked of the sound manager, in order.
struct SoundRequest {
    enum class Kind { Play, Stop, StopAllLoading, StopAllLoaded };

    Kind kind = Kind::Play;
    int serialId = 0;       ///< the sound's id (Play, Stop)
    std::string assetName;  ///< Play only
    std::string groupName;  ///< Play only
    int priority = 0;       ///< Play only
};

/// How one sound plays.
struct PlaySoundParams {
    float volume = 1.0f;
    /// Playback speed: 1 as recorded, 2 an octave up.
    float pitch = 1.0f;
};

/// Plays sounds by asset name through the engine's audio, and records every request (for tests, the run report and
/// diagnostics). The group "Music" holds the one looping music piece; every other group plays effects. Without an
/// output it plays nothing and still records and counts.
class SoundManager {
public:
    static constexpr std::string_view kMusicGroup = "Music";
    /// Requests kept for Requests(): the latest ones; a day of play would otherwise pile up.
    static constexpr size_t kKeptRequests = 4096;
    /// Effects remembered for StopSound: far more than can still be playing (the mixer has 32 voices).
    static constexpr size_t kKeptEffects = 256;

    /// Plays through `audio`, reading WAV files from under `resources`' root. Either null, or an audio system
    /// without a device: silent, and no file is read.
    void SetOutput(AudioSystem* audio, const ResourceManager* resources);

    /// The serial id the sound is known by.
    int PlaySound(std::string_view assetName, std::string_view groupName, int priority = 0,
                  const PlaySoundParams& params = {});
    /// False when the id was never handed out or was stopped already.
    bool StopSound(int serialId);
    void StopAllLoadingSounds();
    void StopAllLoadedSounds();
    /// Reads the asset now, so its first play reads no file; false (and one logged error) when it cannot be read.
    bool Preload(std::string_view assetName);

    /// The player's switches: effects (every group but music) and music, applied at once.
    void SetSoundOn(bool on);
    void SetMusicOn(bool on);
    bool SoundOn() const { return m_SoundOn; }
    bool MusicOn() const { return m_MusicOn; }
    /// Lowers the music while something takes the whole screen or the moment.
    void SetMusicDucked(bool ducked);
    /// Lowers the music for a moment, then lets it back by itself.
    void DuckMusicFor(float seconds);
    /// Silence while the game is paused (it lost focus); resumes where it stopped.
    void SetPaused(bool paused);

    /// The latest requests, oldest first (at most kKeptRequests).
    const std::deque<SoundRequest>& Requests() const { return m_Requests; }
    /// Plays asked for, by sound name (the asset's file name without folder and extension), muted or not.
    const std::map<std::string, int>& PlayCounts() const { return m_PlayCounts; }

private:
    /// The loaded clip, or null when there is no output or the file cannot be read (logged once).
    std::shared_ptr<const AudioClip> Clip(std::string_view assetName);

    AudioSystem* m_Audio = nullptr;
    const ResourceManager* m_Resources = nullptr;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> m_Clips; ///< held for the run; null = unreadable
    void Record(SoundRequest request);

    std::deque<SoundRequest> m_Requests;
    std::map<std::string, int> m_PlayCounts;
    std::vector<std::pair<int, VoiceId>> m_Playing; ///< serial id → voice (0 for the music)
    int m_MusicSerialId = 0;
    int m_NextSerialId = 1;
    bool m_SoundOn = true;
    bool m_MusicOn = true;
};

} // namespace hh::fw
