/*
 * Checks that the sound manager keeps a log of the calls made to it and tracks which sounds can
 * still be stopped.
 */
#include "framework/sound/SoundManager.h"

#include <gtest/gtest.h>

namespace hh::fw {
namespace {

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
    // Stops that return false are logged as well: two plays, two stops of click, two stop-alls and
    // the late stop of music make seven. The entries at 3 and 6 are the refused ones.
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

} // namespace
} // namespace hh::fw
