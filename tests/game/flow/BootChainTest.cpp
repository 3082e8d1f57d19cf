/*
 * Boots the whole game inside the test process and steps it frame by frame, from the entrance
 * procedure to a playable level, on through later levels, and into shutdown or a fatal stop. Each
 * test starts a BootedGame, ticks until LevelReady holds and only then reads the game mode, scene,
 * forms and save through the framework root. The wait has to come first, because the game mode and
 * its main form do not exist from the first frame. GameEntry and the layer ids are global state,
 * so the shutdown test reads them again once its BootedGame is gone.
 */
#include <gtest/gtest.h>

#include "engine/core/LayerTable.h"
#include "engine/kits/FollowCamera.h"
#include "engine/ui/Text.h"
#include "framework/config/ConfigManager.h"
#include "game/data/LevelData.h"
#include "game/common/AssetUtility.h"
#include "game/common/Constant.h"
#include "game/common/GameEntry.h"
#include "game/flow/BootedGame.h"
#include "game/entities/DefaultEntity.h"
#include "game/flow/DefaultGame.h"
#include "game/flow/ProcedureMain.h"
#include "game/ui/UIMainForm.h"

namespace hh::game {
namespace {

const std::string kMainScene = AssetUtility::GetSceneAsset("Main");
const std::string kMain2Scene = AssetUtility::GetSceneAsset("Main2");
const std::string kMainForm = AssetUtility::GetUIFormAsset("MainForm");

/// ProcedureMain runs and the level's main form has opened.
bool LevelReady(fw::FrameworkRoot& root) {
    // The null test comes first because there is no game to ask for its form until one is being
    // played.
    const DefaultGame* game = PlayingGame(root);
    return game && game->MainForm();
}

TEST(BootChain, ReachesTheMainProcedureWithTheFirstLevelSceneAndItsForm) {
    test::BootedGame booted;
    fw::FrameworkRoot& root = booted.Start();
    // TickUntil gives up after 120 frames, two seconds of game time; the message then names the
    // procedure the boot got stuck in.
    ASSERT_TRUE(booted.TickUntil([&] { return LevelReady(root); })) << root.Procedure().CurrentProcedureName();

    EXPECT_EQ(root.Procedure().GetData<int32_t>("NextSceneId"), root.Config().GetInt("Scene.Main"));
    EXPECT_EQ(root.Procedure().GetData<uint8_t>("GameMode"), uint8_t{0});
    EXPECT_EQ(root.Scene().GetLoadedSceneAssetNames(), std::vector<std::string>{kMainScene});
    EXPECT_EQ(root.UI().GetUIForms(kMainForm).size(), 1u);

    const DefaultGame& game = *PlayingGame(root);
    ASSERT_TRUE(game.LevelData());
    EXPECT_EQ(game.LevelData()->Level(), 0) << "an empty save starts at level 0";
    EXPECT_EQ(game.LevelData()->TypeId(), 80000);
    EXPECT_LT(game.LevelData()->Id(), 0) << "the level record takes a serial id";
    ASSERT_NE(game.MainForm()->LevelText(), nullptr);
    // Levels count from 0 in the data but from 1 on the label, so level 0 reads "LEVEL 1".
    EXPECT_EQ(game.MainForm()->LevelText()->GetText(), "LEVEL 1");
    ASSERT_NE(game.PlayerFollowCamera(), nullptr) << "the scene's \"PlayerFollowCamera\" rig";
    EXPECT_EQ(game.PlayerFollowCamera()->Lens().FieldOfView, 40.0f);
    EXPECT_FALSE(root.QuitCode());
}

TEST(BootChain, EachNextLevelLoadsTheOtherSceneAndOpensExactlyOneMainForm) {
    test::BootedGame booted;
    fw::FrameworkRoot& root = booted.Start();
    ASSERT_TRUE(booted.TickUntil([&] { return LevelReady(root); }));

    // Indexed by level - 1: level 1 expects Main2, level 2 Main again, and so on in turn.
    const std::string expectedScenes[] = {kMain2Scene, kMainScene, kMain2Scene, kMainScene};
    int32_t previousLevelId = PlayingGame(root)->LevelData()->Id();
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        PlayingGame(root)->EnterNextLevel();
        // Read before any tick, so the level must have been saved inside EnterNextLevel itself,
        // not by a later frame.
        EXPECT_EQ(booted.Boot().UserGameData()->GetLevel(), level) << "saved before the scene changes";
        // One frame must be enough to leave the main procedure. Checking that here keeps the wait
        // below from being satisfied by the level just left.
        booted.Tick();
        EXPECT_EQ(root.Procedure().CurrentProcedureName(), "ProcedureChangeScene");
        ASSERT_TRUE(booted.TickUntil([&] { return LevelReady(root); }));

        EXPECT_EQ(root.Scene().GetLoadedSceneAssetNames(), std::vector<std::string>{expectedScenes[level - 1]});
        // Fetched again after the wait, since the scene change lies between this level and any
        // earlier reference.
        const DefaultGame& game = *PlayingGame(root);
        EXPECT_FALSE(game.GoNextLevel()) << "Initialize clears the flag";
        EXPECT_EQ(root.UI().GetUIForms(kMainForm).size(), 1u);
        // The count above would catch a second main form; this one also catches any other form
        // left open from the level before.
        EXPECT_EQ(root.UI().GetAllLoadedUIForms().size(), 1u);
        EXPECT_EQ(game.MainForm()->LevelText()->GetText(), "LEVEL " + std::to_string(level + 1));
        EXPECT_EQ(game.LevelData()->Level(), level);
        EXPECT_LT(game.LevelData()->Id(), previousLevelId) << "serial ids keep falling across levels";
        previousLevelId = game.LevelData()->Id();
        ASSERT_NE(game.PlayerFollowCamera(), nullptr);
        EXPECT_EQ(game.PlayerFollowCamera()->Lens().FieldOfView, 40.0f);
    }
}

TEST(BootChain, ShutdownLeavesNoGlobalBehind) {
    {
        // The inner block destroys the booted game before the checks after it, which need its
        // teardown to have run.
        test::BootedGame booted;
        fw::FrameworkRoot& root = booted.Start();
        ASSERT_TRUE(booted.TickUntil([&] { return LevelReady(root); }));
        EXPECT_EQ(GameEntry::UI(), &root.UI());
        EXPECT_EQ(Constant::Layer::PlayerLayerId(), 8);
    }
    EXPECT_EQ(GameEntry::UI(), nullptr);
    EXPECT_EQ(GameEntry::Framework(), nullptr);
    EXPECT_EQ(Constant::Layer::PlayerLayerId(), LayerTable::kNone);
    EXPECT_EQ(Constant::Layer::DefaultLayerId(), LayerTable::kNone);
}

} // namespace
} // namespace hh::game

namespace hh::game {
namespace {

TEST(BootChain, AnEntityWhoseTemplateCannotBeLoadedStopsTheGameWithExitThreeNamingTheFile) {
    test::BootedGame booted;
    fw::FrameworkRoot& root = booted.Start();
    ASSERT_TRUE(booted.TickUntil([&] { return LevelReady(root); }));
    const std::string asset = "Assets/GameMain/Entities/NoSuchWeight.json";
    // Shown only once the level is ready, so the quit that follows comes from this entity and not
    // from the boot.
    root.Entity().ShowEntity<DefaultEntity>(-900, asset, "Level", 0);
    ASSERT_TRUE(booted.TickUntil([&] { return root.QuitCode().has_value(); }, 10));
    EXPECT_EQ(*root.QuitCode(), 3);
    EXPECT_NE(root.QuitReason().find("the game cannot go on: entity -900 ('" + asset + "') cannot be shown: "),
              std::string::npos)
        << root.QuitReason();
    EXPECT_NE(root.QuitReason().find("NoSuchWeight.json"), std::string::npos) << root.QuitReason();
}

} // namespace
} // namespace hh::game
