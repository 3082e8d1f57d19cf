/*
 * Turns queued commands into mixer state and that state into finished samples. Apply edits the
 * voice slots, the music and the mute, duck and pause flags; Mix then adds every voice with a clip
 * and the music into a float block, bends loud sums and writes 16-bit output. A voice slot is free
 * exactly when its clip is null, so ending a voice means resetting that pointer.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"

namespace hh {
namespace {

/// Samples mixed at a time in floats on the stack.
constexpr size_t kBlock = 256;
constexpr float kFromInt16 = 1.0f / 32768.0f;
// 0.3 s at 22050 Hz is 6615 samples, so the level moves by 1/6615 per sample; ducking from 1 to
// 0.25 takes about 4961 samples, or 0.225 s.
constexpr float kRampPerSample = 1.0f / (Mixer::kMusicRampSeconds * AudioFormat::kSampleRate);
/// Above this level the sum is bent softly towards full scale instead of being cut off.
constexpr float kKnee = 0.75f;

/// Loud moments (several effects at once) round off smoothly at full scale rather than crackle.
float SoftClip(float x) {
    const float magnitude = std::fabs(x);
    if (magnitude <= kKnee)
        return x;
    // The curve leaves the straight part at 0.75 with the same slope and levels off at 1: a sum of
    // 1.0 becomes about 0.94.
    const float bent = kKnee + (1.0f - kKnee) * std::tanh((magnitude - kKnee) / (1.0f - kKnee));
    return std::copysign(bent, x);
}

} // namespace

void Mixer::Apply(const AudioCommand& command) {
    using Kind = AudioCommand::Kind;
    switch (command.kind) {
    case Kind::PlayVoice: StartVoice(command); break;
    case Kind::StopVoice:
        for (Voice& voice : m_Voices)
            if (voice.id == command.voice)
                voice.clip.reset();
        break;
    case Kind::StopAllVoices:
        for (Voice& voice : m_Voices)
            voice.clip.reset();
        break;
    case Kind::PlayMusic:
        // Clips are compared by pointer, so equal samples in another AudioClip start from the
        // beginning.
        if (m_Music.clip != command.clip) {
            m_Music = Music{command.clip, 0, command.gain};
            m_MusicLevel = 0.0f; // a new piece fades in
        }
        m_Music.gain = command.gain;
        break;
    case Kind::StopMusic: m_Music = Music{}; break;
    case Kind::SoundMuted:
        m_SoundMuted = command.on;
        // Playing voices are dropped rather than silenced, so unmuting does not bring them back.
        if (m_SoundMuted)
            for (Voice& voice : m_Voices)
                voice.clip.reset();
        break;
    case Kind::MusicMuted: m_MusicMuted = command.on; break;
    case Kind::Ducked: m_Ducked = command.on; break;
    case Kind::DuckedFor:
        // The longer time wins: with 11025 samples (0.5 s) left, a request for 0.2 s changes
        // nothing. Negative seconds count as zero.
        m_DuckedSamples = std::max(m_DuckedSamples,
                                   static_cast<size_t>(std::max(command.seconds, 0.0f) * AudioFormat::kSampleRate));
        break;
    case Kind::Paused: m_Paused = command.on; break;
    }
}

void Mixer::StartVoice(const AudioCommand& command) {
    // An empty clip must not get a slot: MixVoice subtracts 1 from the unsigned sample count,
    // which would wrap.
    if (m_SoundMuted || !command.clip || command.clip->Samples().empty())
        return;
    // A free slot, else the voice that started first: the newest sound is the one the player just caused.
    Voice* slot = &m_Voices[0];
    for (Voice& voice : m_Voices) {
        if (!voice.clip) {
            slot = &voice;
            break;
        }
        // Ids rise with each start, so when all 32 slots are busy the lowest id is the oldest
        // voice and gives way.
        if (voice.id < slot->id)
            slot = &voice;
    }
    *slot = Voice{command.clip, command.voice, 0.0, std::clamp(static_cast<double>(command.pitch), 0.25, 4.0),
                  command.gain};
}

int Mixer::PlayingVoices() const {
    return static_cast<int>(std::count_if(m_Voices.begin(), m_Voices.end(), [](const Voice& v) { return v.clip; }));
}

float Mixer::MusicTarget() const {
    return m_MusicMuted ? 0.0f : m_Ducked || m_DuckedSamples > 0 ? kDuckedMusic : 1.0f;
}

void Mixer::Mix(std::span<int16_t> out) {
    // Returning before any position, ramp or ducking count moves lets the sound resume where it
    // stopped.
    if (m_Paused) {
        std::fill(out.begin(), out.end(), int16_t{0});
        return;
    }
    std::array<float, kBlock> sum;
    for (size_t start = 0; start < out.size(); start += kBlock) {
        const size_t count = std::min(kBlock, out.size() - start);
        const std::span<float> block(sum.data(), count);
        std::fill(block.begin(), block.end(), 0.0f);
        for (Voice& voice : m_Voices)
            if (voice.clip)
                MixVoice(voice, block);
        MixMusic(block);
        for (size_t i = 0; i < count; ++i)
            out[start + i] = static_cast<int16_t>(std::lround(SoftClip(block[i]) * 32767.0f));
    }
}

void Mixer::MixVoice(Voice& voice, std::span<float> block) {
    const std::vector<int16_t>& samples = voice.clip->Samples();
    const double last = static_cast<double>(samples.size() - 1);
    const float gain = voice.gain * kFromInt16;
    for (float& out : block) {
        // Checked before reading, so index stays inside the clip. The return must follow the reset
        // at once, because samples may refer to a freed clip.
        if (voice.position > last) {
            voice.clip.reset();
            return;
        }
        // Linear interpolation between neighbours: enough for the small pitch steps the game asks for.
        const size_t index = static_cast<size_t>(voice.position);
        // At position 2.25, neighbours of 100 and 200 give 125.
        const float fraction = static_cast<float>(voice.position - static_cast<double>(index));
        const float a = samples[index];
        const float b = index + 1 < samples.size() ? samples[index + 1] : 0.0f;
        out += (a + (b - a) * fraction) * gain;
        voice.position += voice.step;
    }
}

void Mixer::MixMusic(std::span<float> block) {
    // Read before the countdown, so the block that uses up the last ducked samples is still
    // ducked.
    const float target = MusicTarget();
    // Subtracting the smaller value stops the unsigned count at zero: with 100 left, a block of
    // 256 leaves 0. The count also runs down when no music plays.
    m_DuckedSamples -= std::min(m_DuckedSamples, block.size());
    if (!m_Music.clip) {
        m_MusicLevel = 0.0f;
        return;
    }
    const std::vector<int16_t>& samples = m_Music.clip->Samples();
    const float gain = m_Music.gain * kFromInt16;
    for (float& out : block) {
        if (m_MusicLevel < target)
            m_MusicLevel = std::min(target, m_MusicLevel + kRampPerSample);
        else if (m_MusicLevel > target)
            m_MusicLevel = std::max(target, m_MusicLevel - kRampPerSample);
        out += samples[m_Music.position] * gain * m_MusicLevel;
        if (++m_Music.position == samples.size())
            m_Music.position = 0; // loops seamlessly: the generator writes loops that end where they begin
    }
}

} // namespace hh
