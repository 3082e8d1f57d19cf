/*
 * Runs the economy simulation on the real Player and Weight tables and checks its result twice: as
 * the Markdown text kept in the docs folder, and as rules on level times and repetitions.
 * SimulateEconomy takes the tables from the current GameEntry, so each test loads them first and
 * then opens a context around that call.
 */
#include "game/data/EconomyModel.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "game/common/GameEntry.h"
#include "game/data/LevelData.h"
#include "game/data/TableLoading.h"
#include "support/CurrentGame.h"
#include "support/TempDir.h"

namespace hh::game {
namespace {

// docs/economy.md is generated from the source tables; it must be regenerated whenever they change.
TEST(EconomyDoc, MatchesTheTablesInTheSourceTree) {
    const std::filesystem::path assets = HH_SOURCE_ASSETS;
    fw::ResourceManager resources(assets);
    fw::EventPool events;
    fw::DataTableManager tables(resources, events);
    DataTableExtension::RegisterRowTypes(tables);
    const Status loaded = test::LoadTablesNow(tables, resources, events, {"Player", "Weight"});
    ASSERT_TRUE(loaded) << loaded.ErrorMessage();
    const EconomySettings settings;
    std::vector<EconomyLevel> levels;
    {
        // Needed only while the simulation runs; the levels are kept outside the block and turned
        // into text without a context.
        const hh::test::CurrentGame gameEntry({.dataTable = &tables});
        levels = SimulateEconomy(settings);
    }
    const std::string markdown = EconomyMarkdown(levels, settings);

    // The docs folder lies beside the assets folder, and the comparison covers the whole text, so
    // even a changed space fails.
    EXPECT_EQ(markdown, hh::test::ReadFile(assets.parent_path() / "docs/economy.md"))
        << "regenerate: build/default/bin/hh_economy assets > docs/economy.md";
}

TEST(EconomyModel, EveryLevelOfABandCanBeFinishedAndTakesLongerThanTheOneBefore) {
    const std::filesystem::path assets = HH_SOURCE_ASSETS;
    fw::ResourceManager resources(assets);
    fw::EventPool events;
    fw::DataTableManager tables(resources, events);
    DataTableExtension::RegisterRowTypes(tables);
    ASSERT_TRUE(test::LoadTablesNow(tables, resources, events, {"Player", "Weight"}));
    std::vector<EconomyLevel> levels;
    {
        const hh::test::CurrentGame gameEntry({.dataTable = &tables});
        levels = SimulateEconomy(EconomySettings());
    }

    // Has to stop the test on a wrong size, as levels[0] is read next.
    ASSERT_EQ(levels.size(), 12u);
    EXPECT_GE(levels[0].seconds, 120.0) << "the first level takes a few minutes";
    EXPECT_LE(levels[0].seconds, 360.0) << "the first level takes a few minutes";
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_FALSE(levels[i].stuck) << "level " << i;
        // Each level expects its full requirement, not the difference from the level before. Level
        // 0 expects one less: a requirement of 10 would mean 9 repetitions there and 10 on a later
        // level.
        EXPECT_EQ(levels[i].repetitions,
                  LevelData::GetLevelStrengthRequired(static_cast<int32_t>(i)) - (i == 0 ? 1 : 0))
            << "one repetition per point of strength, level " << i;
        if (i > 0) {
            EXPECT_GT(levels[i].seconds, levels[i - 1].seconds) << "level " << i;
        }
    }
}

} // namespace
} // namespace hh::game
