/*
 * Checks what leaving a level clears away: the entities it showed and a raised game speed. The
 * fixture boots a game on a temporary copy of the assets, and LeaveTheFirstLevel drives it into
 * ProcedureChangeScene with both in place. Each test runs that helper first, then reads the state
 * left by the tick that enters the procedure.
 */
#include "game/flow/ProcedureChangeScene.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "framework/Base.h"
#include "framework/entity/EntityLogic.h"
#include "framework/entity/EntityManager.h"
#include "game/flow/BootedGame.h"
#include "game/flow/DefaultGame.h"
#include "game/flow/ProcedureMain.h"
#include "support/TempDir.h"

namespace hh::game {
namespace {

class Crate final : public fw::EntityLogic {};

/// The shipped assets plus one plain entity template, "Assets/GameMain/Entities/Test/Crate.json".
class ChangeSceneFixture : public ::testing::Test {
protected:
    ChangeSceneFixture() {
        std::filesystem::copy(HH_TEST_ASSETS, m_Assets.Path(), std::filesystem::copy_options::recursive);
        hh::test::WriteFile(m_Assets / "GameMain/Entities/Test/Crate.json", R"({"name": "Crate"})");
    }

    DefaultGame* PlayingGame() { return game::PlayingGame(m_Booted.Root()); }

    /// Plays the first level (its own entities and two crates with fixed ids) at double speed, then asks for the
    /// next level.
    void LeaveTheFirstLevel() {
        fw::FrameworkRoot& root = m_Booted.Start();
        ASSERT_TRUE(m_Booted.TickUntil([&] { return PlayingGame() && PlayingGame()->MainForm(); }));
        for (int id : {101, 102})
            root.Entity().ShowEntity<Crate>(id, "Assets/GameMain/Entities/Test/Crate.json", "Level", 0);
        // ShowEntity's result is awaited over ticks, so both crates are known to be present before
        // their absence is tested.
        ASSERT_TRUE(m_Booted.TickUntil([&] { return root.Entity().HasEntity(101) && root.Entity().HasEntity(102); }));
        ASSERT_GT(root.Entity().EntityCount(), 2) << "the level's own entities are shown too";
        root.GetBase().SetGameSpeed(2.0f);
        PlayingGame()->EnterNextLevel();
        m_Booted.Tick();
        ASSERT_EQ(root.Procedure().CurrentProcedureName(), "ProcedureChangeScene");
    }

    // Declared before m_Booted, whose initializer reads its path; destruction runs in reverse, so
    // the directory outlives the game.
    hh::test::TempDir m_Assets;
    test::BootedGame m_Booted{fw::Language::English, m_Assets.Path()};
};

TEST_F(ChangeSceneFixture, HidesEveryShownEntity) {
    // An ASSERT inside the helper returns from the helper alone; this wrapper ends the test too.
    ASSERT_NO_FATAL_FAILURE(LeaveTheFirstLevel());
    fw::EntityManager& entities = m_Booted.Root().Entity();
    EXPECT_EQ(entities.EntityCount(), 0);
    EXPECT_FALSE(entities.HasEntity(101));
    EXPECT_FALSE(entities.HasEntity(102));
}

TEST_F(ChangeSceneFixture, ResetsTheGameSpeed) {
    ASSERT_NO_FATAL_FAILURE(LeaveTheFirstLevel());
    const fw::Base& base = m_Booted.Root().GetBase();
    EXPECT_TRUE(base.IsNormalGameSpeed()) << "speed " << base.GameSpeed();
    EXPECT_FLOAT_EQ(m_Booted.GetWorld().GetClock().TimeScale(), 1.0f);
}

} // namespace
} // namespace hh::game
