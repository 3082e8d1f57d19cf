/*
 * Gives tests a current GameEntry whose tables are filled from literal rows, without reading table
 * files. The constructor registers the row types, adds the rows and then installs the tables and
 * the clock; derived tests can call AddRows for more.
 */
#pragma once
#include <initializer_list>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "framework/EventPool.h"
#include "framework/ResourceManager.h"
#include "framework/datatable/DataTableManager.h"
#include "game/common/GameEntry.h"
#include "game/data/DRPlayer.h"
#include "game/data/DRRewardItem.h"
#include "game/data/DataTableExtension.h"
#include "support/CurrentGame.h"
#include "support/TableRows.h"
#include "support/TempDir.h"

namespace hh::game::test {

/// GameEntry with a data table manager holding the hero's player row and three reward items, and a clock.
struct GameDataFixture : ::testing::Test {
    // Each member uses ones declared above it. gameEntry is last, so it is destroyed before the
    // tables and the clock it points to.
    hh::test::TempDir dir;
    fw::ResourceManager resources{dir.Path()};
    fw::EventPool events;
    fw::DataTableManager tables{resources, events};
    Clock clock;
    hh::test::CurrentGame gameEntry;

    GameDataFixture() {
        DataTableExtension::RegisterRowTypes(tables);
        AddRows<DRPlayer>({"\t18000\tHero\t5.5\t1\t1.2\t3\t0.5\t0.1\t0"});
        AddRows<DRRewardItem>({"\t50000\t\tRunning Shoes\t1\t1.5\t30", "\t50001\t\tEnergy Drink\t2\t2\t30",
                               "\t50002\t\tProtein Powder\t3\t2\t10"});
        // The context holds pointers, so rows added later are visible through it too.
        gameEntry.Install({.dataTable = &tables, .clock = &clock});
    }

    template <fw::DataRowType TRow>
    void AddRows(std::initializer_list<const char*> rows) {
        hh::test::AddTableRows<TRow>(tables, rows);
    }
};

} // namespace hh::game::test
