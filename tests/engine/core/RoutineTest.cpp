/*
 * Checks when routines, which are coroutines hosted by a behaviour, resume and when they end.
 * StartRoutine runs the body up to its first wait at once, and later ticks resume it according to
 * the kind of wait. Some tests record frame numbers, others count steps; the number of routines
 * the world still holds shows whether finished or stopped ones are gone.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace hh {
namespace {

class Host : public Behaviour {};

/// Records the frame count at every resumption.
Routine Trace(World& world, std::vector<uint64_t>& frames, int waits, int kind) {
    // This entry is written inside StartRoutine, before any tick has to run, so a routine started
    // in a new world records frame 0.
    frames.push_back(world.GetClock().FrameCount());
    for (int i = 0; i < waits; ++i) {
        switch (kind) {
        case 0: co_await WaitForNextFrame{}; break;
        case 1: co_await WaitForSeconds{0.1f}; break;
        case 2: co_await WaitForSecondsRealtime{0.1f}; break;
        case 3: co_await WaitForEndOfFrame{}; break;
        default: co_await WaitForFixedStep{}; break;
        }
        frames.push_back(world.GetClock().FrameCount());
    }
}

struct ResumeCase {
    const char* name;
    int kind;
    float timeScale;
    std::vector<uint64_t> expected; ///< frame numbers at start and after each of two waits
};

TEST(Routine, ResumesAtTheRightFrame) {
    // Frames are 0.05 s: 0.1 s of scaled time is two frames; end of frame resumes in the frame it was asked in.
    const ResumeCase cases[] = {
        {"next frame", 0, 1.0f, {0, 1, 2}},
        {"seconds", 1, 1.0f, {0, 2, 4}},
        {"seconds at half speed", 1, 0.5f, {0, 4, 8}},
        {"realtime ignores time scale", 2, 0.0f, {0, 2, 4}},
        {"end of frame", 3, 1.0f, {0, 1, 2}},
        {"fixed step, twice in a two-step frame", 4, 1.0f, {0, 1, 1}},
    };
    // At half speed a 0.05 s frame adds 0.025 s of scaled time, so each 0.1 s wait takes four
    // frames and the last entry is 8. Twelve ticks leave room for that slowest case, and the
    // routine is done before the vector it refers to goes away.
    for (const ResumeCase& c : cases) {
        World world;
        world.GetClock().SetTimeScale(c.timeScale);
        auto& host = world.CreateObject("host").AddComponent<Host>();
        std::vector<uint64_t> frames;
        host.StartRoutine(Trace(world, frames, 2, c.kind));
        for (int i = 0; i < 12; ++i)
            world.Tick(0.05f);
        EXPECT_EQ(frames, c.expected) << c.name;
    }
}

TEST(Routine, EndOfFrameAskedDuringAFrameResumesInThatFrame) {
    World world;
    auto& host = world.CreateObject("host").AddComponent<Host>();
    world.Tick(0.02f);
    std::vector<uint64_t> frames;
    host.StartRoutine(Trace(world, frames, 1, 3));
    world.Tick(0.02f);
    // The count is 1 when the routine starts; the end of the second tick resumes it with the count
    // at 2.
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2}));
}

TEST(Routine, WaitUntilAndChildRoutines) {
    World world;
    auto& host = world.CreateObject("host").AddComponent<Host>();
    bool gate = false;
    std::vector<int> steps;
    // The captures live in the closure, not in the coroutine's frame, so a lambda like this has to
    // be a named local that outlives its routine. A temporary would leave the body with dangling
    // captures after its first wait.
    auto child = [&]() -> Routine {
        steps.push_back(1);
        co_await WaitForNextFrame{};
        steps.push_back(2);
    };
    auto parent = [&]() -> Routine {
        co_await WaitUntil{[&] { return gate; }};
        steps.push_back(0);
        // The child starts at once and runs to its own wait in the same frame, so 0 and 1 appear
        // together. The parent goes on only after the child has finished.
        co_await child();
        steps.push_back(3);
    };
    host.StartRoutine(parent());
    world.Tick(0.02f);
    world.Tick(0.02f);
    EXPECT_TRUE(steps.empty());
    gate = true;
    world.Tick(0.02f);
    EXPECT_EQ(steps, (std::vector<int>{0, 1}));
    world.Tick(0.02f);
    world.Tick(0.02f);
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST(Routine, StopsWithItsObject) {
    World world;
    GameObject& object = world.CreateObject("host");
    auto& host = object.AddComponent<Host>();
    int ticks = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await WaitForNextFrame{};
        }
    };
    host.StartRoutine(forever());
    world.Tick(0.02f);
    // One count comes from StartRoutine itself and one from the tick.
    EXPECT_EQ(ticks, 2);
    object.SetActive(false);
    world.Tick(0.02f);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(world.Routines().Count(), 0u);

    // Reactivating the object does not bring the dropped routine back, so a new one is started for
    // the destroy case.
    object.SetActive(true);
    host.StartRoutine(forever());
    world.Destroy(object);
    world.Tick(0.02f);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST(Routine, StopAllFromInsideItselfEndsAtTheNextWait) {
    World world;
    auto& host = world.CreateObject("host").AddComponent<Host>();
    int after = 0;
    auto selfStopping = [&]() -> Routine {
        co_await WaitForNextFrame{};
        // The routine is still running when it is stopped, so its body carries on to the next
        // co_await and never returns from there.
        host.StopAllRoutines();
        ++after; // the current step finishes
        co_await WaitForNextFrame{};
        ++after;
    };
    host.StartRoutine(selfStopping());
    for (int i = 0; i < 4; ++i)
        world.Tick(0.02f);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

} // namespace
} // namespace hh
