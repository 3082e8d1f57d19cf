/*
 * Checks the sound manager in two setups: alone, where it keeps a record of requests and counts,
 * and connected to an audio system on SDL's disk driver, where the samples written to a file show
 * whether anything was audible. DiskSoundRig generates the WAV files and makes the connection.
 * Tests then play, wait for enough output and measure its peak.
 */
#include "framework/sound/SoundManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "framework/ResourceManager.h"
#include "support/DiskAudio.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/WavFile.h"

namespace hh::fw {
namespace {

/// An asset root with one effect and one music piece, and a sound manager playing them on SDL's disk driver.
struct DiskSoundRig {
    // The "Assets/" prefix stands for the resource root, so this name finds the file written to
    // GameMain/Sounds/Beep.wav in the temporary folder.
    static constexpr const char* kBeep = "Assets/GameMain/Sounds/Beep.wav";
    static constexpr const char* kTheme = "Assets/GameMain/Music/Theme.wav";

    DiskSoundRig() {
        // Lasts 0.2 s, and the theme 0.5 s, so a wait of 0.6 s of output covers either one.
        test::WriteWav(assets / "GameMain/Sounds/Beep.wav", test::SineSamples(0.2, 660.0, 22050), 22050);
        test::WriteWav(assets / "GameMain/Music/Theme.wav", test::SineSamples(0.5, 220.0, 22050), 22050);
        sound.SetOutput(&audio, &resources);
    }

    // The order counts: the disk helper is set up before the audio system opens its device, and
    // the sound manager comes last so that it is destroyed before the audio and resources it was
    // given pointers to.
    test::TempDir assets;
    test::DiskAudio disk;
    ResourceManager resources{assets.Path()};
    AudioSystem audio{AudioConfig{.openDevice = true, .device = {.driver = "disk"}}};
    SoundManager sound;
};

TEST(SoundManager, RecordsRequestsInOrderAndPlaysNothing) {
    SoundManager sound;
    const int click = sound.PlaySound("Assets/GameMain/UI/UISounds/Click.wav", "UISound", 30);
    const int music = sound.PlaySound("Assets/GameMain/Music/Theme.mp3", "Music", 20);
    EXPECT_NE(click, music);
    EXPECT_TRUE(sound.StopSound(click));
    EXPECT_FALSE(sound.StopSound(click)) << "a sound stops once";
    sound.StopAllLoadingSounds();
    sound.StopAllLoadedSounds();
    EXPECT_FALSE(sound.StopSound(music)) << "stop-all stopped it";

    using Kind = SoundRequest::Kind;
    const auto& requests = sound.Requests();
    // Play, play, stop click, the repeated stop, stop all loading, stop all loaded, stop music.
    // Stops that return false are recorded too.
    ASSERT_EQ(requests.size(), 7u);
    EXPECT_EQ(requests[0].kind, Kind::Play);
    EXPECT_EQ(requests[0].assetName, "Assets/GameMain/UI/UISounds/Click.wav");
    EXPECT_EQ(requests[0].groupName, "UISound");
    EXPECT_EQ(requests[0].priority, 30);
    EXPECT_EQ(requests[1].serialId, music);
    EXPECT_EQ(requests[2].kind, Kind::Stop);
    EXPECT_EQ(requests[2].serialId, click);
    EXPECT_EQ(requests[4].kind, Kind::StopAllLoading);
    EXPECT_EQ(requests[5].kind, Kind::StopAllLoaded);
}

TEST(SoundManager, PlaysEffectsAndMusicFromAssetsAndCountsThemByName) {
    DiskSoundRig rig;
    ASSERT_TRUE(rig.audio.HasDevice());
    rig.sound.PlaySound(DiskSoundRig::kBeep, "Sound");
    rig.sound.PlaySound(DiskSoundRig::kBeep, "UISound", 0, PlaySoundParams{.volume = 0.5f, .pitch = 1.5f});
    rig.sound.PlaySound(DiskSoundRig::kTheme, "Music");
    rig.disk.WaitFor(0.6);
    rig.audio.SetPaused(true); // what the file holds from here on is silence; the test reads what came before
    // Counts are keyed by file name without folder or extension, and add up across groups: Beep
    // was played once in Sound and once in UISound.
    const std::map<std::string, int> expected{{"Beep", 2}, {"Theme", 1}};
    EXPECT_EQ(rig.sound.PlayCounts(), expected);
    EXPECT_GT(test::Peak(rig.disk.Samples()), 8000);
}

TEST(SoundManager, SwitchedOffPlaysSilenceAndStillCounts) {
    DiskSoundRig rig;
    rig.sound.SetSoundOn(false);
    rig.sound.SetMusicOn(false);
    rig.sound.PlaySound(DiskSoundRig::kBeep, "Sound");
    rig.sound.PlaySound(DiskSoundRig::kTheme, "Music");
    rig.disk.WaitFor(0.6);
    EXPECT_FALSE(rig.sound.SoundOn());
    EXPECT_FALSE(rig.sound.MusicOn());
    EXPECT_EQ(rig.sound.PlayCounts().at("Beep"), 1);
    // Exactly 0, since a muted sound must add nothing at all to the output. The count above still
    // rises.
    EXPECT_EQ(test::Peak(rig.disk.Samples()), 0);
}

// Builds the parts by hand because DiskSoundRig connects the output in its constructor, which
// would be too early for this order.
TEST(SoundManager, SwitchesSetBeforeTheOutputApplyToIt) {
    test::TempDir assets;
    test::WriteWav(assets / "GameMain/Music/Theme.wav", test::SineSamples(0.5, 220.0, 22050), 22050);
    test::DiskAudio disk;
    ResourceManager resources{assets.Path()};
    AudioSystem audio{AudioConfig{.openDevice = true, .device = {.driver = "disk"}}};
    SoundManager sound;
    sound.SetMusicOn(false); // read from the preferences before the device exists
    sound.SetOutput(&audio, &resources);
    sound.PlaySound(DiskSoundRig::kTheme, "Music");
    disk.WaitFor(0.6);
    EXPECT_EQ(test::Peak(disk.Samples()), 0);
}

TEST(SoundManager, AnUnreadableSoundIsOneErrorAndSilence) {
    // Starts before the rig so that it captures everything logged from setup onwards.
    test::LogCapture log;
    DiskSoundRig rig;
    const char* missing = "Assets/GameMain/Sounds/Missing.wav";
    // The failed preload logs the missing file; the two plays after it add to the count without
    // logging again. The path that climbs out of the root brings the second error.
    EXPECT_FALSE(rig.sound.Preload(missing));
    rig.sound.PlaySound(missing, "Sound");
    rig.sound.PlaySound(missing, "Sound");
    rig.sound.PlaySound("Assets/../../outside.wav", "Sound");
    EXPECT_EQ(rig.sound.PlayCounts().at("Missing"), 2) << "asked for twice";
    const std::string text = log.Text();
    size_t errors = 0;
    // Searching on from one past the last match counts each "[error]" once.
    for (size_t at = text.find("[error]"); at != std::string::npos; at = text.find("[error]", at + 1))
        ++errors;
    EXPECT_EQ(errors, 2u) << "one for the missing file, one for the name outside the root:\n" << text;
    EXPECT_NE(text.find("Missing.wav"), std::string::npos) << text;
}

TEST(SoundManager, WithoutAnOutputNothingIsReadOrPlayed) {
    SoundManager sound;
    EXPECT_TRUE(sound.Preload("Assets/GameMain/Sounds/Missing.wav")) << "nothing to read without an output";
    sound.PlaySound("Assets/GameMain/Sounds/Missing.wav", "Sound");
    EXPECT_EQ(sound.PlayCounts().at("Missing"), 1);
}

TEST(SoundManager, ALongRunKeepsOnlyTheLatestRequestsAndEffects) {
    SoundManager sound;
    const int music = sound.PlaySound("Assets/GameMain/Music/Theme.wav", "Music");
    const int firstEffect = sound.PlaySound("Assets/GameMain/Sounds/Beep.wav", "Sound");
    // With the music and the first effect this makes kKeptRequests + 2 requests, two more than are
    // kept. Beep alone was played kKeptRequests + 1 times.
    for (size_t i = 0; i < SoundManager::kKeptRequests; ++i)
        sound.PlaySound("Assets/GameMain/Sounds/Beep.wav", "Sound");
    EXPECT_EQ(sound.Requests().size(), SoundManager::kKeptRequests);
    // Serial ids are consecutive, so the oldest request left is the one right after firstEffect.
    // This is checked before the StopSound calls, which are recorded too and would push out more.
    EXPECT_EQ(sound.Requests().front().serialId, firstEffect + 1) << "the two oldest requests went";
    EXPECT_EQ(sound.PlayCounts().at("Beep"), static_cast<int>(SoundManager::kKeptRequests) + 1) << "counts keep all";
    EXPECT_FALSE(sound.StopSound(firstEffect)) << "an effect that old has ended and is forgotten";
    // The music's play request has already been dropped from the record, yet the sound can still
    // be stopped: what is stoppable is tracked apart from the request list.
    EXPECT_TRUE(sound.StopSound(music)) << "the music is never forgotten";
}

} // namespace
} // namespace hh::fw
