/*
 * Feeds one streak a series of delivery times and checks its step count and pitch, 2 to the power
 * steps/12, after each.
 */
#include "game/entities/DeliveryStreak.h"

#include <cmath>

#include <gtest/gtest.h>

namespace hh::game {
namespace {

TEST(DeliveryStreak, QuickDeliveriesRiseASemitoneEachUpToTheCapAndAPauseStartsOver) {
    struct Case { float at; int steps; };
    // The 2.0 s gap before 30 keeps the streak going; the 2.01 s gap before 32.01 ends it.
    const Case cases[] = {{10.0f, 0}, {11.0f, 1}, {12.5f, 2}, {20.0f, 0}, {21.0f, 1}, {22.0f, 2}, {23.0f, 3},
                          {24.0f, 4}, {25.0f, 5}, {26.0f, 6}, {27.0f, 7}, {28.0f, 7}, {30.0f, 7}, {32.01f, 0}};
    DeliveryStreak streak;
    for (const Case& c : cases) {
        const float pitch = streak.Next(c.at);
        EXPECT_EQ(streak.Steps(), c.steps) << "delivery at " << c.at;
        EXPECT_FLOAT_EQ(pitch, std::pow(2.0f, static_cast<float>(c.steps) / 12.0f)) << "delivery at " << c.at;
    }
}

} // namespace
} // namespace hh::game
