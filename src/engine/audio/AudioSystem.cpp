/*
 * Carries sound requests from the main thread to the mixer on the audio thread. The play, stop and
 * set calls build an AudioCommand and give it to Queue, which appends it to m_Queued under
 * m_QueueLock. When the device wants samples, Fill swaps that list into m_Taken, applies it in
 * order and mixes. The device itself arrives through a future that TakeOpenedDevice turns into
 * m_Device; commands sent before that wait in the queue.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Log.h"

namespace hh {
namespace {

using Kind = AudioCommand::Kind;

AudioCommand Command(Kind kind, bool on = false) {
    AudioCommand command;
    command.kind = kind;
    command.on = on;
    return command;
}

} // namespace

AudioSystem::AudioSystem(const AudioConfig& config) {
    if (!config.openDevice)
        return;
    // The callback may run as soon as the device opens: the queue and the mixer exist before the thread starts.
#if defined(__EMSCRIPTEN__)
    constexpr std::launch kLaunch = std::launch::deferred; // the page has one thread: it opens below
#else
    constexpr std::launch kLaunch = std::launch::async;
#endif
    // The device settings are copied into the task because the caller's config may be gone before
    // the opening thread reads them.
    m_Opening = std::async(kLaunch, [this, device = config.device] {
        Result<std::unique_ptr<AudioDevice>> opened =
            AudioDevice::Open(device, [this](std::span<int16_t> out) { Fill(out); });
        if (!opened) {
            Log::Warn("audio: {}; the game plays without sound", opened.ErrorMessage());
            return std::unique_ptr<AudioDevice>();
        }
        Log::Info("audio: playing on the '{}' driver", (*opened)->DriverName());
        return std::move(*opened);
    });
#if defined(__EMSCRIPTEN__)
    TakeOpenedDevice(true); // Web Audio opens at once
#endif
}

AudioSystem::~AudioSystem() {
    // The opening task captures this, so it has to finish before any member goes; the device then
    // closes while the queue and mixer still exist.
    TakeOpenedDevice(true);
    m_Device.reset();
}

void AudioSystem::TakeOpenedDevice(bool wait) {
    if (!m_Opening.valid())
        return;
    // A zero timeout only polls, so Queue does not hold up the main thread while the device is
    // still opening.
    if (!wait && m_Opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    // get() leaves the future invalid, so the result is taken once; after a failed opening
    // MayHaveDevice() is false and Queue drops later commands.
    m_Device = m_Opening.get();
    if (!m_Device) {
        const std::lock_guard lock(m_QueueLock);
        m_Queued.clear(); // nothing will ever take them
    }
}

bool AudioSystem::HasDevice() {
    TakeOpenedDevice(true);
    return m_Device != nullptr;
}

std::string AudioSystem::DriverName() { return HasDevice() ? m_Device->DriverName() : std::string(); }

VoiceId AudioSystem::PlayVoice(std::shared_ptr<const AudioClip> clip, float gain, float pitch) {
    // Ids start at 1, since 0 means no voice, and one is returned even when there is no device to
    // play it.
    const VoiceId voice = ++m_LastVoice;
    AudioCommand command = Command(Kind::PlayVoice);
    command.voice = voice;
    command.clip = std::move(clip);
    command.gain = gain;
    command.pitch = pitch;
    Queue(std::move(command));
    return voice;
}

void AudioSystem::StopVoice(VoiceId voice) {
    AudioCommand command = Command(Kind::StopVoice);
    command.voice = voice;
    Queue(std::move(command));
}

void AudioSystem::StopAllVoices() { Queue(Command(Kind::StopAllVoices)); }

void AudioSystem::PlayMusic(std::shared_ptr<const AudioClip> clip, float gain) {
    AudioCommand command = Command(Kind::PlayMusic);
    command.clip = std::move(clip);
    command.gain = gain;
    Queue(std::move(command));
}

void AudioSystem::StopMusic() { Queue(Command(Kind::StopMusic)); }

void AudioSystem::SetSoundMuted(bool muted) {
    Queue(Command(Kind::SoundMuted, muted));
}

void AudioSystem::SetMusicMuted(bool muted) {
    Queue(Command(Kind::MusicMuted, muted));
}

void AudioSystem::SetMusicDucked(bool ducked) {
    Queue(Command(Kind::Ducked, ducked));
}

void AudioSystem::DuckMusicFor(float seconds) {
    AudioCommand command = Command(Kind::DuckedFor);
    command.seconds = seconds;
    Queue(std::move(command));
}

void AudioSystem::SetPaused(bool paused) { Queue(Command(Kind::Paused, paused)); }

void AudioSystem::Queue(AudioCommand command) {
    TakeOpenedDevice(false);
    if (!MayHaveDevice())
        return;
    const std::lock_guard lock(m_QueueLock);
    m_Queued.push_back(std::move(command));
}

void AudioSystem::Fill(std::span<int16_t> out) {
    {
        // Swapping hands the buffers back and forth, so after the first blocks neither side allocates.
        const std::lock_guard lock(m_QueueLock);
        m_Taken.swap(m_Queued);
    }
    for (const AudioCommand& command : m_Taken)
        m_Mixer.Apply(command);
    // The list must be empty before the next swap, or these commands would go back into the queue
    // and be applied twice.
    m_Taken.clear();
    m_Mixer.Mix(out);
}

} // namespace hh
