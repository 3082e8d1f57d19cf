/*
 * Checks that a Base drives the time scale of the Clock it is given, that pausing is a speed of
 * zero, and that resources come from packages by default.
 */
#include "framework/Base.h"

#include <gtest/gtest.h>

namespace hh::fw {
namespace {

TEST(Base, GameSpeedDrivesTheClockAndResumeRestoresTheSpeedBeforePause) {
    Clock clock;
    Base base(clock);
    base.SetGameSpeed(2.0f);
    EXPECT_EQ(clock.TimeScale(), 2.0f);

    base.PauseGame();
    EXPECT_TRUE(base.IsGamePaused());
    EXPECT_EQ(clock.TimeScale(), 0.0f);
    base.PauseGame(); // a second pause must not forget the speed to resume to
    base.ResumeGame();
    EXPECT_EQ(clock.TimeScale(), 2.0f);

    base.ResetNormalGameSpeed();
    EXPECT_TRUE(base.IsNormalGameSpeed());
    EXPECT_EQ(clock.TimeScale(), 1.0f);

    // A negative speed is clamped to 0, and a speed of 0 counts as paused without any PauseGame
    // call.
    base.SetGameSpeed(-3.0f);
    EXPECT_EQ(base.GameSpeed(), 0.0f);
    EXPECT_TRUE(base.IsGamePaused());
}

TEST(Base, RunsOnPackagedResources) {
    Clock clock;
    const Base base(clock);
    EXPECT_FALSE(base.EditorResourceMode());
    EXPECT_EQ(base.ResourceMode(), ResourceMode::Package);
}

} // namespace
} // namespace hh::fw
