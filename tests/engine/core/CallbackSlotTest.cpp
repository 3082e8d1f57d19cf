/*
 * Checks who may empty a callback slot: a connection clears it only while the callback it
 * installed is still the one there. The tests cover replacement, plain assignment, a slot
 * destroyed before its connection, and a callback that resets its own connection in mid-call.
 */
#include "engine/core/CallbackSlot.h"

#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace hh {
namespace {

TEST(CallbackSlot, AConnectionEmptiesItsSlotWhenItGoesButNeverACallbackInstalledAfterIt) {
    CallbackSlot<void(int)> slot;
    EXPECT_FALSE(slot);
    int calls = 0, last = 0;
    {
        SlotConnection connection = slot.Connect([&](int value) { ++calls, last = value; });
        ASSERT_TRUE(slot);
        slot(4);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(last, 4);
    }
    EXPECT_FALSE(slot) << "the connection went, and its callback with it";

    SlotConnection old = slot.Connect([&](int) { ++calls; });
    int newer = 0;
    SlotConnection replacing = slot.Connect([&](int) { ++newer; });
    old.Reset();
    ASSERT_TRUE(slot) << "an old connection leaves a newer callback in place";
    slot(1);
    EXPECT_EQ(newer, 1);
    // The callback assigned next came from no Connect, so `replacing` must not take it for its
    // own, although it was the last to connect.
    slot = nullptr;
    slot = [&](int) { ++newer; };
    replacing.Reset();
    EXPECT_TRUE(slot) << "nor one assigned after it";
    slot = std::function<void(int)>();
    EXPECT_FALSE(slot) << "an empty function empties the slot";
}

TEST(CallbackSlot, ASlotThatGoesFirstLeavesItsConnectionsNothingToDo) {
    std::optional<SlotConnection> connection;
    {
        CallbackSlot<void()> slot;
        connection = slot.Connect([] {});
    }
    connection->Reset(); // the slot's state is gone; under ASan a dangling slot would show here
    SUCCEED();
}

TEST(CallbackSlot, ACallbackThatEmptiesItsOwnSlotFinishesItsCall) {
    CallbackSlot<int()> slot;
    SlotConnection connection;
    auto alive = std::make_shared<int>(7);
    // After alive.reset() below, this capture holds the only reference to the int. Reading *alive
    // after the reset inside works only if the slot keeps the callable alive while it runs.
    connection = slot.Connect([&, alive] {
        connection.Reset(); // what a hide inside the press does
        return *alive;
    });
    alive.reset();
    EXPECT_EQ(slot(), 7) << "its captures live to the end of the call";
    EXPECT_FALSE(slot);
}

} // namespace
} // namespace hh
