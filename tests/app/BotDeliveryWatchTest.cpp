/*
 * Feeds BotDeliveryWatch a timed series of loads and asks whether the delivery has stalled. The
 * cases fix from when the patience counts: from the start, from the last time the load fell below
 * its least so far, or from a rewind.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/BotDeliveryWatch.h"

namespace hh::app {
namespace {

/// The load at a moment of the delivery; a negative load stands for letting go of a weight then (a rewind).
struct Seen {
    float at;
    int64_t carried;
};

struct WatchCase {
    const char* name;
    int64_t startLoad;
    std::vector<Seen> seen;
    float askedAt;
    bool stalled;
};

TEST(BotDeliveryWatch, ADeliveryStallsWhenItsLoadHasNotFallenBelowItsLeastForThePatience) {
    // In the sweeping case the start load of 4 is never undercut, so at 8.5 the wait since 0
    // exceeds the patience of 8. After a rewind at 8, asking at 10 gives 2, and asking at 16 gives
    // exactly 8, which already counts as stalled.
    const std::vector<WatchCase> cases{
        {"paying steadily", 10, {{3, 8}, {6, 6}, {9, 4}}, 12.0f, false},
        {"nothing paid for exactly the patience", 10, {{4, 10}}, 8.0f, true},
        {"nothing paid for a little less", 10, {{4, 10}}, 7.9f, false},
        {"weights swept up on the line and paid at once are no progress", 4,
         {{2.0f, 12}, {2.1f, 4}, {5.0f, 12}, {5.1f, 4}}, 8.5f, true},
        {"a load that grew and then fell below its least has paid", 4, {{2, 12}, {6, 2}}, 9.0f, false},
        {"letting go of a weight counts from then", 10, {{8, -1}}, 10.0f, false},
        {"and stalls again a patience later", 10, {{8, -1}}, 16.0f, true},
    };
    for (const WatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        BotDeliveryWatch watch(8.0f);
        watch.Start(c.startLoad, 0.0f);
        for (const Seen& seen : c.seen) {
            if (seen.carried < 0)
                watch.Rewind(seen.at);
            else
                watch.Observe(seen.carried, seen.at);
        }
        EXPECT_EQ(watch.Stalled(c.askedAt), c.stalled);
    }
}

} // namespace
} // namespace hh::app
