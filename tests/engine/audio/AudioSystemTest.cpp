/*
 * Runs the whole audio system against SDL drivers that need no sound card. With the disk driver,
 * sounds go in through AudioSystem and come back as samples from a file, so loudness and silence
 * can be measured. The other tests cover a driver that discards its output, a run that wants no
 * device and a driver that does not exist; the last two must leave SDL's audio uninitialised.
 */
#include "engine/audio/AudioSystem.h"

#include <cmath>
#include <numbers>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"
#include "support/DiskAudio.h"
#include "support/LogCapture.h"

namespace hh {
namespace {

// A 440 Hz sine peaking at 12000 of 32767, which the peak thresholds below are set against.
std::shared_ptr<const AudioClip> Tone(double seconds) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * AudioFormat::kSampleRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(
            12000.0 * std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) / AudioFormat::kSampleRate));
    return std::make_shared<const AudioClip>(std::move(samples));
}

AudioConfig OnDriver(const char* driver) { return AudioConfig{.openDevice = true, .device = {.driver = driver}}; }

TEST(AudioSystem, TheDiskDriverRecordsWhatPlays) {
    test::DiskAudio disk;
    {
        // The inner scope destroys the system before the file is read, so nothing of it can still
        // be playing into the samples.
        AudioSystem audio(OnDriver("disk"));
        ASSERT_TRUE(audio.HasDevice());
        EXPECT_EQ(audio.DriverName(), "disk");
        audio.PlayVoice(Tone(0.2));
        audio.PlayMusic(Tone(0.5), 0.5f);
        disk.WaitFor(0.5);
    }
    const std::vector<int16_t> samples = disk.Samples();
    EXPECT_GE(samples.size(), static_cast<size_t>(AudioFormat::kSampleRate / 2)) << "bytes were written";
    // Two thirds of the tone's own peak of 12000, far above what noise or a faint remnant would
    // reach.
    EXPECT_GT(test::Peak(samples), 8000) << "the tone is in the file";
}

TEST(AudioSystem, SoundPlayedWhileTheDeviceOpensIsHeard) {
    test::DiskAudio disk;
    {
        AudioSystem audio(OnDriver("disk"));
        EXPECT_TRUE(audio.MayHaveDevice());
        audio.PlayMusic(Tone(0.5), 0.5f); // the device opens on its own thread: this is likely queued before it is up
        // Asked only after the music was queued; asking first would settle the opening and leave
        // the early sound untested.
        ASSERT_TRUE(audio.HasDevice());
        disk.WaitFor(0.5);
    }
    EXPECT_GT(test::Peak(disk.Samples()), 4000) << "the tone is in the file";
}

TEST(AudioSystem, MutedSoundAndMusicWriteSilence) {
    test::DiskAudio disk;
    {
        AudioSystem audio(OnDriver("disk"));
        ASSERT_TRUE(audio.HasDevice());
        // Both mutes come before the first sound, so no sample from before them can lift the peak
        // above 0.
        audio.SetSoundMuted(true);
        audio.SetMusicMuted(true);
        audio.PlayVoice(Tone(0.2));
        audio.PlayMusic(Tone(0.5));
        disk.WaitFor(0.5);
    }
    const std::vector<int16_t> samples = disk.Samples();
    EXPECT_GE(samples.size(), static_cast<size_t>(AudioFormat::kSampleRate / 2)) << "the device ran";
    EXPECT_EQ(test::Peak(samples), 0);
}

TEST(AudioSystem, TheDummyDriverOpensAndTakesCalls) {
    AudioSystem audio(OnDriver("dummy"));
    ASSERT_TRUE(audio.HasDevice());
    EXPECT_EQ(audio.DriverName(), "dummy");
    // Two voices alive together need different ids, or stopping one could stop the other.
    EXPECT_NE(audio.PlayVoice(Tone(0.1)), audio.PlayVoice(Tone(0.1)));
}

TEST(AudioSystem, NoDeviceAskedForStartsNoAudio) {
    AudioSystem audio(AudioConfig{.openDevice = false, .device = {}});
    EXPECT_FALSE(audio.MayHaveDevice());
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "SDL's audio was never started";
    // Calls without a device must be harmless and must not start SDL's audio as a side effect,
    // which the second check confirms.
    audio.PlayVoice(Tone(0.1));
    audio.PlayMusic(Tone(0.1));
    audio.SetPaused(true);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST(AudioSystem, AMissingDeviceIsOneWarningAndSilence) {
    test::LogCapture log;
    {
        AudioSystem audio(OnDriver("no-such-driver"));
        // HasDevice comes first because opening happens on another thread: MayHaveDevice is
        // expected to turn false only once the failure is known.
        EXPECT_FALSE(audio.HasDevice());
        EXPECT_FALSE(audio.MayHaveDevice()) << "once it failed";
        audio.PlayVoice(Tone(0.1));
        audio.PlayMusic(Tone(0.1));
    }
    const std::string text = log.Text();
    size_t warnings = 0;
    // Each search resumes one character past the last hit, so every warning is counted once.
    for (size_t at = text.find("[warning]"); at != std::string::npos; at = text.find("[warning]", at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 1u) << text;
    EXPECT_NE(text.find("without sound"), std::string::npos) << text;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a failed start leaves SDL's audio stopped";
}

} // namespace
} // namespace hh
