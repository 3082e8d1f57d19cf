/*
 * Checks FindMissingDataRows from both sides: the shipped tables must pass, and taking away one
 * needed row or all rows of a table must yield a problem that names the table and the reason. The
 * fixture fills one manager for the passing case. The two failure tests build a fresh manager per
 * case, so damage from one case can't hide or cause the result of the next. In each manager the
 * row types are registered first, then the tables are added.
 */
#include "game/data/RequiredDataRows.h"

#include <gtest/gtest.h>

#include "game/data/DataTableExtension.h"
#include "game/data/ShippedTables.h"

namespace hh::game {
namespace {

struct RequiredRowsFixture : ::testing::Test {
    // Members are built in this order, so the directory exists before its path is taken, and
    // resources and events exist before the table manager receives them.
    hh::test::TempDir dir;
    fw::ResourceManager resources{dir.Path()};
    fw::EventPool events;
    fw::DataTableManager tables{resources, events};
    const std::vector<int> scenes = {1, 2};

    RequiredRowsFixture() {
        DataTableExtension::RegisterRowTypes(tables);
        const Status added = test::AddShippedTables(tables);
        EXPECT_TRUE(added) << added.ErrorMessage();
    }
};

TEST_F(RequiredRowsFixture, TheShippedTablesServeTheGame) {
    const auto problem = FindMissingDataRows(tables, scenes);
    EXPECT_FALSE(problem) << problem->table << ": " << problem->message;
}

// Gives every row type a function of the same signature, so one array can hold removals from
// different tables. The result tells whether the row was there; the table itself must exist.
template <class TRow>
bool Remove(fw::DataTableManager& tables, int id) {
    return tables.GetDataTable<TRow>()->RemoveDataRow(id);
}

TEST_F(RequiredRowsFixture, ARowTheGameNeedsIsNamedByTableAndId) {
    struct Case {
        bool (*remove)(fw::DataTableManager&, int);
        int id;
        const char* table;
        const char* what;
    };
    // An id alone is ambiguous: 18000 is needed in both Entity and Player, so the table is part of
    // each case. Weight ids hold the level band in the hundreds: 28500 is band 5, 29100 is band
    // 11.
    const Case cases[] = {
        {&Remove<DRUIForm>, 1000, "UIForm", "main form"},
        {&Remove<DREntity>, 80000, "Entity", "level"},
        {&Remove<DREntity>, 18000, "Entity", "player"},
        {&Remove<DREntity>, 18002, "Entity", "second partner"},
        {&Remove<DREntity>, 30001, "Entity", "finish zone"},
        {&Remove<DREntity>, 30002, "Entity", "weight spawner"},
        {&Remove<DREntity>, 40000, "Entity", "battery"},
        {&Remove<DREntity>, 29100, "Entity", "first weight kind of level band 11"},
        {&Remove<DREntity>, 50104, "Entity", "power-up"},
        {&Remove<DRScene>, 2, "Scene", "level scene"},
        {&Remove<DRPlayer>, 18000, "Player", "player"},
        {&Remove<DRPlayer>, 18001, "Player", "first partner"},
        {&Remove<DRWeight>, 28000, "Weight", "first weight kind of level band 0"},
        {&Remove<DRWeight>, 28500, "Weight", "first weight kind of level band 5"},
        {&Remove<DRRewardItem>, 50002, "RewardItem", "power-up"},
    };
    for (const Case& c : cases) {
        fw::DataTableManager fresh{resources, events};
        DataTableExtension::RegisterRowTypes(fresh);
        ASSERT_TRUE(test::AddShippedTables(fresh));
        // Stops a case whose row was not in the table to begin with, since its removal would prove
        // nothing.
        ASSERT_TRUE(c.remove(fresh, c.id)) << c.table << " " << c.id << " is not shipped";
        const auto problem = FindMissingDataRows(fresh, scenes);
        ASSERT_TRUE(problem) << c.table << " " << c.id;
        EXPECT_EQ(problem->table, c.table);
        EXPECT_EQ(problem->message, fmt::format("no row with id {} ({}), which the game needs", c.id, c.what));
    }
}

// Recreates the table after destroying it, so the check meets a table that exists with zero rows,
// not an absent one.
template <class TRow>
void Empty(fw::DataTableManager& tables) {
    tables.DestroyDataTable<TRow>();
    tables.CreateDataTable<TRow>();
}

TEST_F(RequiredRowsFixture, ATableWithNoDataRowsIsNamed) {
    const std::pair<const char*, void (*)(fw::DataTableManager&)> cases[] = {
        {"UIForm", &Empty<DRUIForm>}, {"Entity", &Empty<DREntity>}, {"Scene", &Empty<DRScene>},
        {"Player", &Empty<DRPlayer>}, {"Weight", &Empty<DRWeight>}, {"RewardItem", &Empty<DRRewardItem>}};
    for (const auto& [name, empty] : cases) {
        fw::DataTableManager fresh{resources, events};
        DataTableExtension::RegisterRowTypes(fresh);
        ASSERT_TRUE(test::AddShippedTables(fresh));
        empty(fresh);
        const auto problem = FindMissingDataRows(fresh, scenes);
        ASSERT_TRUE(problem) << name;
        EXPECT_EQ(problem->table, name);
        EXPECT_EQ(problem->message, "the table has no data rows");
    }
}

} // namespace
} // namespace hh::game
