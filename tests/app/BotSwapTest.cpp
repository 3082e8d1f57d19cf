/*
 * Feeds ChooseSwap a table of loads and waiting weights, and checks which weight it picks, what it
 * lets go of for it and what the trade gains. Carrying and Waiting turn the same few kinds into
 * carried groups and offers, so a row's masses and rewards can be worked out from the constants.
 * Most of the interest lies in the refusals: room that costs too much, gains too small for the
 * load, kinds let go of lately, and sums at the top of the range.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "app/BotSwap.h"

namespace hh::app {
namespace {

// The first level's kinds, as the weight table has them: heavier kinds pay a little more per unit of mass.
constexpr CarriedGroup kDumbbell{28000, 2, 40, 0};
// Per unit of mass the four kinds pay 20, 21.25, about 22.7 and 24, which is why dumbbells are the
// first to go in the rows below.
constexpr CarriedGroup kKettlebell{28001, 8, 170, 0};
constexpr CarriedGroup kBarbell{28002, 30, 680, 0};
constexpr CarriedGroup kTire{28003, 100, 2400, 0};
// A long session's table values at the top of the 64-bit range.
constexpr int64_t kTop = std::numeric_limits<int64_t>::max();
// Two of these already exceed the range when their rewards are added, so rows that carry them test
// the saturated sums.
constexpr CarriedGroup kTopPaying{28010, 2, kTop, 0};
constexpr CarriedGroup kTopHeavy{28011, kTop, 1000, 0};
constexpr CarriedGroup kTopPayingBarbell{28012, 30, kTop, 0};

// Works on a copy, so the shared constants keep their count of 0.
CarriedGroup Carrying(CarriedGroup kind, int32_t count) {
    kind.count = count;
    return kind;
}

// The weight's id names one weight lying in the level, while the type id is shared by its kind;
// rows with several barbells tell them apart by the first.
WeightOffer Waiting(int32_t weightId, const CarriedGroup& kind, float distance) {
    return WeightOffer{weightId, kind.typeId, kind.mass, kind.reward, distance};
}

struct SwapCase {
    const char* name;
    // The total mass the load may reach. In the second row 26 of 40 is carried, so a barbell of 30
    // lacks 16: five dumbbells free 10, one kettlebell frees 8 more, and 680 - 370 leaves a gain
    // of 310.
    int64_t capacity;
    std::vector<CarriedGroup> load;
    std::vector<WeightOffer> offers;
    // Type ids that may not be taken up for now; weights of such a kind that are already carried
    // can still be let go of.
    std::vector<int32_t> resting;
    // What the alternative trip is worth. The first row's swap is accepted against 0 and refused
    // against 100.
    float scoreToBeat;
    std::optional<int32_t> weightId; ///< none: no swap
    // Compared in order, cheapest per unit of mass first.
    std::vector<Release> releases;
    // The offered weight's reward minus the rewards given up. Rows without a swap leave this at 0
    // and it is not looked at.
    int64_t gain;
};

TEST(ChooseSwap, LetsGoOfTheCheapestWeightsOnlyWhenTheTripPaysClearlyMore) {
    const std::vector<SwapCase> cases{
        {"a barbell for four of five dumbbells: 8 more mass needed, 160 given up for 680",
         40, {Carrying(kKettlebell, 1), Carrying(kDumbbell, 5)}, {Waiting(-7, kBarbell, 5)}, {}, 0.0f,
         -7, {{kDumbbell.typeId, 4}}, 520},
        {"cheapest per unit of mass first, whatever the group order, and across groups when one is not enough",
         40, {Carrying(kKettlebell, 2), Carrying(kDumbbell, 5)}, {Waiting(-7, kBarbell, 5)}, {}, 0.0f,
         -7, {{kDumbbell.typeId, 5}, {kKettlebell.typeId, 1}}, 310},
        {"does not pay: making room gives up 670 for 680",
         40, {Carrying(kKettlebell, 4), Carrying(kDumbbell, 4)}, {Waiting(-7, kBarbell, 5)}, {}, 0.0f,
         std::nullopt, {}, 0},
        {"does not pay: a tire for 1900 is 1.26 times as much, not clearly more",
         111, {Carrying(kBarbell, 2), Carrying(kKettlebell, 2), Carrying(kDumbbell, 5)}, {Waiting(-7, kTire, 5)}, {},
         0.0f, std::nullopt, {}, 0},
        {"does not pay: 90 more is no reason for a detour with 2520 on the cables",
         110, {Carrying(kTire, 1), Carrying(kDumbbell, 3)}, {Waiting(-7, kKettlebell, 5)}, {}, 0.0f,
         std::nullopt, {}, 0},
        {"would thrash: barbells were let go of lately",
         40, {Carrying(kKettlebell, 1), Carrying(kDumbbell, 5)}, {Waiting(-7, kBarbell, 5)}, {kBarbell.typeId}, 0.0f,
         std::nullopt, {}, 0},
        {"only taking a resting kind is barred, not letting go of one",
         108, {Carrying(kBarbell, 2), Carrying(kDumbbell, 5)}, {Waiting(-7, kTire, 5)}, {kBarbell.typeId}, 0.0f,
         -7, {{kDumbbell.typeId, 5}, {kBarbell.typeId, 2}}, 840},
        {"nothing fits even after letting go of the whole load",
         40, {Carrying(kDumbbell, 2)}, {Waiting(-7, kTire, 5)}, {}, 0.0f,
         std::nullopt, {}, 0},
        {"a weight that fits as it is needs no swap",
         40, {Carrying(kDumbbell, 1)}, {Waiting(-7, kKettlebell, 5)}, {}, 0.0f,
         std::nullopt, {}, 0},
        {"taking a weight that fits is the better trip",
         40, {Carrying(kKettlebell, 1), Carrying(kDumbbell, 5)}, {Waiting(-7, kBarbell, 5)}, {}, 100.0f,
         std::nullopt, {}, 0},
        {"a saturated load's reward stays at the top: 340 more is no reason for a detour",
         40, {Carrying(kKettlebell, 2), Carrying(kTopPaying, 2)}, {Waiting(-7, kBarbell, 5)}, {}, 0.0f,
         std::nullopt, {}, 0},
        {"a weight heavier than the range allows needs more room than any load frees",
         40, {Carrying(kTire, 0), Carrying(kBarbell, 1)}, {Waiting(-7, kTopHeavy, 5)}, {}, 0.0f,
         std::nullopt, {}, 0},
        {"a top-paying weight for a top-paying load: the reward given up saturates and the swap still pays",
         40, {Carrying(kTopPaying, 3), Carrying(kBarbell, 1)}, {Waiting(-7, kTopPayingBarbell, 5)}, {}, 0.0f,
         -7, {{kBarbell.typeId, 1}}, kTop - 680},
        {"of two that pay alike, the nearer",
         40, {Carrying(kKettlebell, 1), Carrying(kDumbbell, 5)},
         {Waiting(-7, kBarbell, 20), Waiting(-8, kBarbell, 4), Waiting(-9, kBarbell, 12)}, {}, 0.0f,
         -8, {{kDumbbell.typeId, 4}}, 520},
    };
    for (const SwapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Swap> swap = ChooseSwap(c.capacity, c.load, c.offers, c.resting, c.scoreToBeat);
        // Has to come before the dereferences below: past this check, a swap that exists means the
        // row expects one.
        ASSERT_EQ(swap.has_value(), c.weightId.has_value());
        if (!swap)
            continue;
        EXPECT_EQ(swap->weightId, *c.weightId);
        // Fatal, since the loop indexes both lists by the expected size.
        ASSERT_EQ(swap->releases.size(), c.releases.size());
        for (size_t i = 0; i < c.releases.size(); ++i) {
            EXPECT_EQ(swap->releases[i].typeId, c.releases[i].typeId) << i;
            EXPECT_EQ(swap->releases[i].count, c.releases[i].count) << i;
        }
        EXPECT_EQ(swap->gain, c.gain);
    }
}

} // namespace
} // namespace hh::app
