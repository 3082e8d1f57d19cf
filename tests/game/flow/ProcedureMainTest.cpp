/*
 * Checks that ProcedureMain ticks its game mode once a frame, stops while the game is over and
 * resumes when that flag is cleared. A counting game mode is put in place of the default one
 * before the procedure is entered, and its counter is read between batches of frames.
 */
#include "game/flow/ProcedureMain.h"

#include <memory>

#include <gtest/gtest.h>

#include "game/flow/BootedGame.h"

namespace hh::game {
namespace {

/// A game mode that counts its ticks.
class CountingGame final : public GameBase {
public:
    game::GameMode GameMode() const override { return game::GameMode::Default; }
    void Update(float, float) override { ++updates; }

    int updates = 0;
};

TEST(ProcedureMain, GameOverStopsTheGameModesTicking) {
    test::BootedGame booted;
    fw::FrameworkRoot& root = booted.Start();
    auto counting = std::make_unique<CountingGame>();
    // Taken before the move below; the procedure owns the object from then on, and the test only
    // watches it.
    CountingGame& game = *counting;
    root.Procedure().GetProcedure<ProcedureMain>()->SetGame(GameMode::Default, std::move(counting));
    ASSERT_TRUE(booted.TickUntil([&] { return root.Procedure().CurrentProcedureName() == "ProcedureMain"; }));
    ASSERT_EQ(root.Procedure().GetProcedure<ProcedureMain>()->CurrentGame(), &game);

    // A total of exactly 3 also shows that the frame which entered ProcedureMain did not tick the
    // game.
    booted.Tick(3);
    EXPECT_EQ(game.updates, 3) << "one tick a frame while the game is on";
    game.SetGameOver(true);
    booted.Tick(5);
    EXPECT_EQ(game.updates, 3) << "no tick once the game is over";
    EXPECT_EQ(root.Procedure().CurrentProcedureName(), "ProcedureMain") << "the procedure itself stays";
    game.SetGameOver(false);
    booted.Tick();
    EXPECT_EQ(game.updates, 4);
}

} // namespace
} // namespace hh::game
