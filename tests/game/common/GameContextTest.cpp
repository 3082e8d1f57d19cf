#include "game/common/GameContext.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/common/GameEntry.h"
#include "support/CurrentGame.h"

namespace hh::game {
namespace {

// A fixture replaced by a new one, or a test inside another's rig: each reads its own run, and nothing outlives it.
TEST(GameContext, GameEntryReadsTheCurrentContextAndNothingOutsideOne) {
    World first;
    World second;
    EXPECT_EQ(GameEntry::GetWorld(), nullptr) << "outside every context nothing is handed out";
    {
        hh::test::CurrentGame outer({.world = &first});
        EXPECT_EQ(GameEntry::GetWorld(), &first);
        EXPECT_EQ(GameEntry::GetClock(), nullptr) << "what the context does not hold is null";
        {
            const hh::test::CurrentGame inner({.world = &second, .clock = &second.GetClock()});
            EXPECT_EQ(GameEntry::GetWorld(), &second);
            EXPECT_EQ(GameEntry::GetClock(), &second.GetClock());
        }
        EXPECT_EQ(GameEntry::GetWorld(), &first) << "the outer context is back";
        EXPECT_EQ(GameEntry::GetClock(), nullptr);
    }
    EXPECT_EQ(GameEntry::GetWorld(), nullptr);
}

} // namespace
} // namespace hh::game
