/*
 * Checks that PerWorld services and ModuleState objects are looked up through a World, and are
 * gone once the service or that world ends.
 */
#include <gtest/gtest.h>

#include "engine/core/PerWorld.h"
#include "engine/core/World.h"

namespace hh {
namespace {

class Weather : public PerWorld<Weather> {
public:
    explicit Weather(World& world) : PerWorld(world) {}
};

// Counts in statics, because the test must still read the totals after the world that owned an
// object is gone.
struct Counted {
    Counted() { ++made; }
    ~Counted() { ++freed; }
    int value = 0;
    static inline int made = 0;
    static inline int freed = 0;
};

} // namespace

// Two worlds side by side (a test beside the game, a benchmark's fresh world) must never see each other's parts.
TEST(PerWorld, ServicesAndModuleStateBelongToTheirWorldAlone) {
    World first;
    World second;
    {
        Weather weather(first);
        EXPECT_EQ(Weather::Of(first), &weather);
        EXPECT_EQ(Weather::Of(second), nullptr) << "a service is found only from its own world";
    }
    EXPECT_EQ(Weather::Of(first), nullptr) << "a service that went is no longer found";

    Counted::made = Counted::freed = 0;
    {
        World third;
        third.ModuleState<Counted>().value = 7;
        second.ModuleState<Counted>().value = 3;
        EXPECT_EQ(third.ModuleState<Counted>().value, 7) << "state is made once per world";
        // Three ModuleState calls made two objects, one for each world: the third call got back
        // the one holding 7.
        EXPECT_EQ(Counted::made, 2);
    }
    // Only `third` has ended here; `second` still holds its object, so the count is 1 of 2.
    EXPECT_EQ(Counted::freed, 1) << "a world's state goes with it";
    EXPECT_EQ(second.ModuleState<Counted>().value, 3);
}

} // namespace hh
