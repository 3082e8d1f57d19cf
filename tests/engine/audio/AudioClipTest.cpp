/*
 * Loads WAV files written for the occasion and checks both outcomes of AudioClip::LoadWav: a clip
 * of the right length, or an error a person can act on. Each case writes into its own temporary
 * folder.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioFormat.h"
#include "support/TempDir.h"
#include "support/WavFile.h"

namespace hh {
namespace {

TEST(AudioClip, AnyWavBecomesMonoAtTheMixingRate) {
    struct Case { int rate; int channels; };
    // The length shows whether the rate was converted: half a second at 11025 Hz would last only
    // 0.25 s if its samples were taken as 22050 Hz ones.
    const Case cases[] = {{22050, 1}, {44100, 2}, {11025, 1}, {48000, 1}};
    for (const Case& c : cases) {
        test::TempDir dir;
        test::WriteWav(dir / "tone.wav", test::SineSamples(0.5, 440.0, c.rate, c.channels), c.rate, c.channels);
        Result<std::shared_ptr<const AudioClip>> clip = AudioClip::LoadWav(dir / "tone.wav");
        ASSERT_TRUE(clip) << c.rate << " Hz: " << clip.ErrorMessage();
        EXPECT_NEAR((*clip)->Seconds(), 0.5, 0.01) << c.rate << " Hz, " << c.channels << " channels";
    }
}

TEST(AudioClip, AFileThatIsNoWavIsAnErrorNamingIt) {
    test::TempDir dir;
    test::WriteFile(dir / "noise.wav", "this is text");
    // Two failures that must stay distinct: a file that opens but holds text, and one that does
    // not exist.
    const struct { std::filesystem::path file; const char* says; } cases[] = {
        {dir / "noise.wav", "not a WAV file"},
        {dir / "missing.wav", "cannot open"},
    };
    for (const auto& c : cases) {
        Result<std::shared_ptr<const AudioClip>> clip = AudioClip::LoadWav(c.file);
        ASSERT_FALSE(clip) << c.file;
        EXPECT_NE(clip.ErrorMessage().find(c.file.string()), std::string::npos) << clip.ErrorMessage();
        EXPECT_NE(clip.ErrorMessage().find(c.says), std::string::npos) << clip.ErrorMessage();
    }
}

} // namespace
} // namespace hh
