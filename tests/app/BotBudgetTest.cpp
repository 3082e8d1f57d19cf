/*
 * Two tables pin down the bot's spending rules, CheapBesideTraining and WorthCollecting, at their
 * exact limits and at the top of the 64-bit range, where a product must stay at the maximum
 * instead of wrapping.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "app/BotBudget.h"

namespace hh::app {
namespace {

constexpr int64_t kTop = std::numeric_limits<int64_t>::max();

// A cost equal to the product still counts as cheap: 200 against 2 x 100 passes, 201 does not.
struct CheapCase {
    int64_t cost;
    int64_t repetitions;
    int64_t repetitionCost;
    bool cheap;
};

TEST(CheapBesideTraining, ComparesAgainstTheRepetitionsCostSaturated) {
    const CheapCase cases[] = {
        {200, 2, 100, true},
        {201, 2, 100, false},
        {0, 1, 0, true},
        // A saved game at the top of the range: twice the cost saturates, it does not wrap negative.
        {kTop, 2, kTop, true},
        {5, 2, kTop, true},
        {kTop, 1, kTop / 2, false},
    };
    for (const CheapCase& c : cases)
        EXPECT_EQ(CheapBesideTraining(c.cost, c.repetitions, c.repetitionCost), c.cheap)
            << c.cost << " against " << c.repetitions << " x " << c.repetitionCost;
}

struct CollectCase {
    int64_t stored;
    bool full;
    int64_t repetitionCost;
    bool worth;
};

TEST(WorthCollecting, PaysForTwoRepetitionsOrIsFullSaturated) {
    // The limit is twice the repetition's cost, so 20 passes against 10 and 19 does not. Being
    // full lifts that limit, but only with something stored.
    const CollectCase cases[] = {
        {20, false, 10, true},
        {19, false, 10, false},
        {5, true, 10, true},
        {0, true, 10, false},
        {-1, true, 10, false},
        {kTop, false, kTop, true},
        {1000, false, kTop, false},
        {1000, false, kTop / 2 + 1, false},
    };
    for (const CollectCase& c : cases)
        EXPECT_EQ(WorthCollecting(c.stored, c.full, c.repetitionCost), c.worth)
            << c.stored << (c.full ? " full" : "") << " against a repetition of " << c.repetitionCost;
}

} // namespace
} // namespace hh::app
