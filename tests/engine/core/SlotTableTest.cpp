/*
 * Checks that a handle stands for one object and not just for a slot: its index may be taken
 * again, but its generation then no longer matches.
 */
#include "engine/core/SlotTable.h"

#include <gtest/gtest.h>

namespace hh {
namespace {

struct Thing {
    int value = 0;
};

TEST(SlotTable, AHandleFindsItsObjectUntilRemovedAndNeverTheOneThatTakesItsSlotAfter) {
    SlotTable<Thing> table;
    // The table refers to the caller's objects and does not copy them, as the address comparisons
    // below require.
    Thing first{1}, second{2}, third{3};
    const auto a = table.Add(first);
    const auto b = table.Add(second);
    EXPECT_EQ(table.Find(a), &first);
    EXPECT_EQ(table.Find(b), &second);
    EXPECT_EQ(table.Count(), 2u);

    table.Remove(a);
    EXPECT_EQ(table.Find(a), nullptr);
    EXPECT_EQ(table.Find(b), &second) << "the others are untouched";
    const auto c = table.Add(third);
    EXPECT_EQ(c.index, a.index) << "the freed slot is taken again";
    // The indices are equal, so the generation has to make the difference.
    EXPECT_NE(c, a);
    EXPECT_EQ(table.Find(a), nullptr) << "a stale handle does not find the slot's new object";
    EXPECT_EQ(table.Find(c), &third);

    table.Remove(a); // stale: the slot's object stays
    EXPECT_EQ(table.Find(c), &third);
    EXPECT_EQ(table.Count(), 2u);
}

TEST(SlotTable, TheNullHandleAndHandlesOfNoSlotFindNothing) {
    SlotTable<Thing> table;
    Thing thing;
    const auto handle = table.Add(thing);
    EXPECT_TRUE(SlotTable<Thing>::Handle{}.IsNull());
    EXPECT_FALSE(handle.IsNull());
    EXPECT_EQ(table.Find({}), nullptr);
    // The generation here is a live one, so the index alone must get this handle refused.
    EXPECT_EQ(table.Find({handle.index + 7, handle.generation}), nullptr);
    table.Remove({});
    EXPECT_EQ(table.Count(), 1u);
}

} // namespace
} // namespace hh
