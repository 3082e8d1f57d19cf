#pragma once
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioCommand.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace hh {

/// How a run plays sound.
struct AudioConfig {
    /// Headless and offscreen runs open no device: every call is then a cheap no-op.
    bool openDevice = false;
    AudioDeviceConfig device;
};

/// The main thread's side of sound: calls queue commands that the mixer takes on the audio thread, so playing a
/// sound never waits for mixing. Without a device (none asked for, or none there) nothing is queued.
///
/// The device opens on a thread of its own: starting a sound server (or finding there is none) can take a tenth of a
/// second, which a window's start should not wait for. Calls made meanwhile are queued and heard once it is open.
class AudioSystem {
public:
    /// A device that fails to open is one warning in the log; the run then plays silently.
    explicit AudioSystem(const AudioConfig& config);
    ~AudioSystem();

    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// A device is open; waits for one that is still opening.
    bool HasDevice();
    /// A device is open or still opening: sound played now may be heard. Never waits.
    bool MayHaveDevice() const { return m_Device || m_Opening.valid(); }
    /// The driver SDL opened ("pulseaudio", "disk"), or empty without a device; waits like HasDevice.
    std::string DriverName();

    /// `pitch` is the playback speed (2 = an octave up); returns the voice, which ends by itself.
    VoiceId PlayVoice(std::shared_ptr<const AudioClip> clip, float gain = 1.0f, float pitch = 1.0f);
    void StopVoice(VoiceId voice);
    void StopAllVoices();
    /// Loops the clip as the music, fading it in; the same clip again only changes its gain.
    void PlayMusic(std::shared_ptr<const AudioClip> clip, float gain = 1.0f);
    void StopMusic();

    void SetSoundMuted(bool muted);
    void SetMusicMuted(bool muted);
    /// Lowers the music under a full-screen card or a celebration.
    void SetMusicDucked(bool ducked);
    /// Lowers the music for a moment (a celebration), then lets it back by itself.
    void DuckMusicFor(float seconds);
    /// Silence that resumes where it stopped (the game lost focus).
    void SetPaused(bool paused);

private:
    /// Takes the device once its opening has finished (at once when `wait`); logs how it went.
    void TakeOpenedDevice(bool wait);
    void Queue(AudioCommand command);
    void Fill(std::span<int16_t> out); ///< audio thread

    std::mutex m_QueueLock; ///< held only to hand the queue over, never while mixing
    std::vector<AudioCommand> m_Queued;
    std::vector<AudioCommand> m_Taken; ///< audio thread only
    Mixer m_Mixer;                     ///< audio thread only
    VoiceId m_LastVoice = 0;
    // Last, so the device (and its callback) stops before the queue and mixer go.
    std::future<std::unique_ptr<AudioDevice>> m_Opening; ///< null if it failed; valid until its end is taken
    std::unique_ptr<AudioDevice> m_Device;
};

} // namespace hh
