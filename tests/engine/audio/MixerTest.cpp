/*
 * Drives the Mixer directly, with no device or thread: commands go in through Apply, and time
 * passes only as Mix fills blocks. Peak does the mixing and the measuring at once, so a call whose
 * result is dropped is there to move time forward. Voices and music are told apart by
 * PlayingVoices and MusicPlaying, and by the loudness of the block.
 */
#include "engine/audio/Mixer.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"

namespace hh {
namespace {

using Kind = AudioCommand::Kind;

/// A sine at `hertz`, `seconds` long, at half scale.
std::shared_ptr<const AudioClip> Tone(double seconds, double hertz = 440.0) {
    // The product is cut to whole samples: 0.1 s at 22050 Hz gives 2205.
    std::vector<int16_t> samples(static_cast<size_t>(seconds * AudioFormat::kSampleRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(
            16000.0 * std::sin(2.0 * std::numbers::pi * hertz * static_cast<double>(i) / AudioFormat::kSampleRate));
    return std::make_shared<const AudioClip>(std::move(samples));
}

// The caller chooses the voice id, and StopVoice later finds the voice by it.
AudioCommand Play(std::shared_ptr<const AudioClip> clip, VoiceId voice, float pitch = 1.0f) {
    AudioCommand command;
    command.kind = Kind::PlayVoice;
    command.voice = voice;
    command.clip = std::move(clip);
    command.pitch = pitch;
    return command;
}

AudioCommand Music(std::shared_ptr<const AudioClip> clip) {
    AudioCommand command;
    command.kind = Kind::PlayMusic;
    command.clip = std::move(clip);
    return command;
}

// Builds the commands that carry a flag and no clip, such as mutes, ducking and pause.
AudioCommand Switch(Kind kind, bool on) {
    AudioCommand command;
    command.kind = kind;
    command.on = on;
    return command;
}

/// Mixes `seconds` and returns the largest absolute sample of the block.
int Peak(Mixer& mixer, double seconds) {
    // The block's length is the time that passes: 0.05 s at 22050 Hz asks the mixer for 1102
    // samples.
    std::vector<int16_t> out(static_cast<size_t>(seconds * AudioFormat::kSampleRate));
    mixer.Mix(out);
    int peak = 0;
    // Widened to int before abs, since -32768 has no positive counterpart in 16 bits.
    for (int16_t sample : out)
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return peak;
}

TEST(Mixer, AVoicePlaysItsClipOnceThenFallsSilent) {
    Mixer mixer;
    mixer.Apply(Play(Tone(0.1), 1));
    EXPECT_GT(Peak(mixer, 0.05), 10000) << "the tone sounds while it plays";
    EXPECT_EQ(mixer.PlayingVoices(), 1);
    // With the 0.05 s already mixed this makes 0.11 s, just past the clip's 0.1 s.
    Peak(mixer, 0.06);
    EXPECT_EQ(mixer.PlayingVoices(), 0) << "the voice ends with its clip";
    EXPECT_EQ(Peak(mixer, 0.05), 0);
}

TEST(Mixer, PitchChangesHowLongAVoiceLasts) {
    struct Case { float pitch; double stillPlayingAt; double endedBy; };
    // Pitch divides the length of the 0.1 s clip: 0.05 s at pitch 2 and 0.2 s at pitch 0.5. Each
    // pair of times lies 5 ms either side of that end.
    const Case cases[] = {{2.0f, 0.045, 0.055}, {1.0f, 0.095, 0.105}, {0.5f, 0.195, 0.205}};
    for (const Case& c : cases) {
        Mixer mixer;
        mixer.Apply(Play(Tone(0.1), 1, c.pitch));
        Peak(mixer, c.stillPlayingAt);
        EXPECT_EQ(mixer.PlayingVoices(), 1) << "pitch " << c.pitch;
        // Only the difference is mixed, as the first block has already used up the time to
        // stillPlayingAt.
        Peak(mixer, c.endedBy - c.stillPlayingAt);
        EXPECT_EQ(mixer.PlayingVoices(), 0) << "pitch " << c.pitch;
    }
}

TEST(Mixer, MutingSilencesEffectsOrMusicAtOnce) {
    Mixer mixer;
    mixer.Apply(Music(Tone(1.0, 220.0)));
    mixer.Apply(Play(Tone(2.0), 1));
    EXPECT_GT(Peak(mixer, 0.5), 10000);

    mixer.Apply(Switch(Kind::SoundMuted, true));
    EXPECT_EQ(mixer.PlayingVoices(), 0) << "muting stops what plays";
    // A new id, so this is a fresh start under the mute and not the old voice carrying on.
    mixer.Apply(Play(Tone(2.0), 2));
    EXPECT_EQ(mixer.PlayingVoices(), 0) << "and starts nothing new";
    EXPECT_GT(Peak(mixer, 0.1), 10000) << "the music plays on";

    mixer.Apply(Switch(Kind::MusicMuted, true));
    // Music changes level along a ramp, so one ramp's length is mixed and thrown away before
    // silence is measured. Effects get no such wait above.
    Peak(mixer, Mixer::kMusicRampSeconds);
    EXPECT_EQ(Peak(mixer, 0.1), 0) << "both switches off: silence";

    mixer.Apply(Switch(Kind::MusicMuted, false));
    Peak(mixer, Mixer::kMusicRampSeconds);
    EXPECT_GT(Peak(mixer, 0.1), 10000) << "the music comes back";
}

TEST(Mixer, DuckingLowersTheMusicAndLetsItBack) {
    Mixer mixer;
    mixer.Apply(Music(Tone(1.0, 220.0)));
    // Lets the music settle first; a level taken during a ramp would make the 2 % comparisons
    // below meaningless.
    Peak(mixer, Mixer::kMusicRampSeconds);
    const int full = Peak(mixer, 0.1);
    mixer.Apply(Switch(Kind::Ducked, true));
    Peak(mixer, Mixer::kMusicRampSeconds);
    const int ducked = Peak(mixer, 0.1);
    EXPECT_NEAR(ducked, static_cast<float>(full) * Mixer::kDuckedMusic, full * 0.02);
    mixer.Apply(Switch(Kind::Ducked, false));
    Peak(mixer, Mixer::kMusicRampSeconds);
    EXPECT_NEAR(Peak(mixer, 0.1), full, full * 0.02);
}

TEST(Mixer, AMomentsDuckingEndsByItself) {
    Mixer mixer;
    mixer.Apply(Music(Tone(1.0, 220.0)));
    Peak(mixer, Mixer::kMusicRampSeconds);
    const int full = Peak(mixer, 0.1);
    AudioCommand duck;
    duck.kind = Kind::DuckedFor;
    duck.seconds = 1.0f;
    mixer.Apply(duck);
    Peak(mixer, Mixer::kMusicRampSeconds);
    EXPECT_NEAR(Peak(mixer, 0.1), static_cast<float>(full) * Mixer::kDuckedMusic, full * 0.02) << "ducked during the moment";
    // The duck's second is counted in mixed time, of which one ramp and the 0.1 s measurement are
    // already spent. This stretch must cover the rest of it and the climb back to full level.
    Peak(mixer, 0.6 + Mixer::kMusicRampSeconds);
    EXPECT_NEAR(Peak(mixer, 0.1), full, full * 0.02) << "back after it";
}

TEST(Mixer, MusicLoopsWithoutEnding) {
    Mixer mixer;
    // 0.2 s at 220 Hz is 44 whole periods, so the end of the clip meets its start without a jump.
    mixer.Apply(Music(Tone(0.2, 220.0)));
    Peak(mixer, 1.0);
    EXPECT_TRUE(mixer.MusicPlaying());
    EXPECT_GT(Peak(mixer, 0.1), 10000) << "five loops later it still sounds";
    mixer.Apply(Switch(Kind::StopMusic, false));
    // Stopping gets no ramp to finish, unlike muting: the very next block must be silent.
    EXPECT_EQ(Peak(mixer, 0.1), 0);
}

TEST(Mixer, PauseIsSilenceThatResumesWhereItStopped) {
    Mixer mixer;
    mixer.Apply(Play(Tone(0.1), 1));
    Peak(mixer, 0.05);
    mixer.Apply(Switch(Kind::Paused, true));
    // A whole second passes with only 0.05 s of the clip left, so a position that kept moving
    // under the pause would have ended the voice.
    EXPECT_EQ(Peak(mixer, 1.0), 0);
    EXPECT_EQ(mixer.PlayingVoices(), 1) << "a paused voice is kept";
    mixer.Apply(Switch(Kind::Paused, false));
    // 0.05 s and 0.04 s leave 0.01 s of the clip, which the 0.02 s block below uses up.
    EXPECT_GT(Peak(mixer, 0.04), 10000) << "the rest of the clip plays";
    Peak(mixer, 0.02);
    EXPECT_EQ(mixer.PlayingVoices(), 0);
}

TEST(Mixer, AFullMixerGivesTheOldestVoiceToTheNewSound) {
    Mixer mixer;
    // Nothing is mixed between the starts, so no voice ends by itself and the last start finds
    // every place taken.
    for (VoiceId id = 1; id <= Mixer::kMaxVoices + 1; ++id)
        mixer.Apply(Play(Tone(1.0), id));
    EXPECT_EQ(mixer.PlayingVoices(), Mixer::kMaxVoices);
    AudioCommand stopFirst;
    stopFirst.kind = Kind::StopVoice;
    stopFirst.voice = 1;
    // Stopping an id that no longer plays must change nothing, which is how the replaced voice is
    // identified.
    mixer.Apply(stopFirst);
    EXPECT_EQ(mixer.PlayingVoices(), Mixer::kMaxVoices) << "voice 1 was the one replaced";
    stopFirst.voice = Mixer::kMaxVoices + 1;
    mixer.Apply(stopFirst);
    EXPECT_EQ(mixer.PlayingVoices(), Mixer::kMaxVoices - 1) << "the newest plays";
}

TEST(Mixer, ManyLoudVoicesRoundOffInsteadOfWrapping) {
    Mixer mixer;
    // The raw sum leaves the 16-bit range early: by the third sample after the start each sine is
    // at about 5877, and eight of them make 47016 against a limit of 32767.
    for (VoiceId id = 1; id <= 8; ++id)
        mixer.Apply(Play(Tone(0.1), id));
    std::vector<int16_t> out(1000);
    mixer.Mix(out);
    // Eight in-phase half-scale sines sum to four times full scale: wrapping would flip the sign within the first
    // half period (25 samples at 440 Hz).
    for (size_t i = 1; i < 24; ++i)
        EXPECT_GE(out[i], 0) << "sample " << i;
}

} // namespace
} // namespace hh
