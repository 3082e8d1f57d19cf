/*
 * Checks how a world's clock turns frame deltas into fixed steps, and what the time scale does to
 * scaled and unscaled time. A counting behaviour tallies its hook calls while a table of cases
 * ticks one world after another; a second test reads the clock's own values after three ticks.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace hh {
namespace {

class FixedCounter : public Behaviour {
public:
    int fixedSteps = 0;
    int updates = 0;

protected:
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override { ++updates; }
};

struct StepCase {
    float frameDelta;
    float timeScale;
    int frames;
    // Total over all frames of the case, not a count per frame.
    int expectedFixedSteps;
};

TEST(Clock, FixedStepsPerFrameFollowTheAccumulator) {
    const StepCase cases[] = {
        {1.0f / 60.0f, 1.0f, 60, 50},  // 1 s of 60 Hz frames is 50 steps of 0.02 s
        {0.02f, 1.0f, 10, 10},
        {0.01f, 1.0f, 10, 5},
        {0.05f, 1.0f, 4, 10},          // 2.5 steps a frame, the half carried over
        {1.0f / 60.0f, 0.0f, 60, 0},   // time scale 0 stops fixed steps
        {1.0f / 60.0f, 0.5f, 60, 25},
        {2.0f, 1.0f, 1, Clock::kMaxFixedStepsPerFrame}, // a 2 s hitch is capped, not a spiral
        {2.0f, 1.0f, 3, 3 * Clock::kMaxFixedStepsPerFrame},
    };
    for (const StepCase& c : cases) {
        // A fresh world for each case, so neither the time scale nor a leftover part of a step
        // leaks into the next one.
        World world;
        auto& counter = world.CreateObject("o").AddComponent<FixedCounter>();
        world.GetClock().SetTimeScale(c.timeScale);
        for (int i = 0; i < c.frames; ++i)
            world.Tick(c.frameDelta);
        EXPECT_EQ(counter.fixedSteps, c.expectedFixedSteps)
            << "dt " << c.frameDelta << " scale " << c.timeScale << " frames " << c.frames;
        // Update runs once a frame whatever the fixed steps do, even at time scale 0 or at the
        // cap.
        EXPECT_EQ(counter.updates, c.frames);
    }
}

TEST(Clock, TimeScaleZeroPausesGameTimeButNotUnscaledTime) {
    World world;
    world.Tick(0.5f);
    // Only the first 0.5 s counts as game time; the two paused ticks bring unscaled time to 1.5 s.
    world.GetClock().SetTimeScale(0.0f);
    world.Tick(0.5f);
    world.Tick(0.5f);
    const Clock& clock = world.GetClock();
    EXPECT_DOUBLE_EQ(clock.Time(), 0.5);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.0f);
    EXPECT_DOUBLE_EQ(clock.UnscaledTime(), 1.5);
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 0.5f);
    EXPECT_EQ(clock.FrameCount(), 3u);
}

} // namespace
} // namespace hh
