/*
 * Checks the loaded data tables against fixed lists of row ids plus the scene ids the caller
 * passes. The lists are built first, then Check runs on one table after another and the first
 * problem ends the search, so a single call reports a single problem. Characters, weights and
 * power-ups are looked up twice, in the entity table and in their own table, and an id must exist
 * in both.
 */
#include "game/data/RequiredDataRows.h"

#include <span>

#include <fmt/format.h>

#include "framework/datatable/DataTableManager.h"
#include "game/data/DREntity.h"
#include "game/data/DRPlayer.h"
#include "game/data/DRRewardItem.h"
#include "game/data/DRScene.h"
#include "game/data/DRUIForm.h"
#include "game/data/DRWeight.h"

namespace hh::game {
namespace {

// The id is what gets looked up; the text only tells the reader of the message what the row is
// for.
struct RequiredRow {
    int id;
    std::string what;
};

/// Weight kinds are 28000 + 100 × (level mod 12) + spawner index; every band has at least its first kind.
constexpr int kLevelBands = 12;
constexpr int kFirstWeightKind = 28000;
constexpr int kRewardItemIds[] = {50000, 50001, 50002, 50100, 50101, 50102, 50104};

// Bands 0 to 11 give the ids 28000, 28100 and so on up to 29100.
std::vector<RequiredRow> FirstWeightKinds() {
    std::vector<RequiredRow> rows;
    for (int band = 0; band < kLevelBands; ++band)
        rows.push_back({kFirstWeightKind + 100 * band, fmt::format("first weight kind of level band {}", band)});
    return rows;
}

std::vector<RequiredRow> RewardItems() {
    std::vector<RequiredRow> rows;
    for (int id : kRewardItemIds)
        rows.push_back({id, "power-up"});
    return rows;
}

// A table that is absent and one that is empty give the same problem. With an empty list of rows
// the table still has to hold at least one row. The name is kept as a view inside the problem, so
// it must outlive the result; the callers pass literals.
template <class TRow>
std::optional<DataTableProblem> Check(const fw::DataTableManager& tables, std::string_view name,
                                      std::span<const RequiredRow> rows) {
    const fw::DataTable<TRow>* table = tables.GetDataTable<TRow>();
    if (!table || table->Count() == 0)
        return DataTableProblem{name, "the table has no data rows"};
    for (const RequiredRow& row : rows)
        if (!table->GetDataRow(row.id))
            return DataTableProblem{name,
                                    fmt::format("no row with id {} ({}), which the game needs", row.id, row.what)};
    return std::nullopt;
}

} // namespace

std::optional<DataTableProblem> FindMissingDataRows(const fw::DataTableManager& tables,
                                                    const std::vector<int>& sceneIds) {
    const std::vector<RequiredRow> forms = {{1000, "main form"}};
    const std::vector<RequiredRow> characters = {{18000, "player"}, {18001, "first partner"}, {18002, "second partner"}};
    std::vector<RequiredRow> entities = {{80000, "level"},        {30001, "finish zone"}, {30002, "weight spawner"},
                                         {40000, "battery"},      {40001, "power token"}};
    // Copied rather than moved, because the same list is checked again against the player table
    // below.
    entities.insert(entities.end(), characters.begin(), characters.end());
    const std::vector<RequiredRow> weights = FirstWeightKinds();
    const std::vector<RequiredRow> rewardItems = RewardItems();
    entities.insert(entities.end(), weights.begin(), weights.end());
    entities.insert(entities.end(), rewardItems.begin(), rewardItems.end());
    std::vector<RequiredRow> scenes;
    for (int id : sceneIds)
        scenes.push_back({id, "level scene"});

    // Each later check runs only while no problem has been found, so the order here decides which
    // one is reported.
    std::optional<DataTableProblem> problem = Check<DRUIForm>(tables, "UIForm", forms);
    if (!problem)
        problem = Check<DREntity>(tables, "Entity", entities);
    if (!problem)
        problem = Check<DRScene>(tables, "Scene", scenes);
    if (!problem)
        problem = Check<DRPlayer>(tables, "Player", characters);
    if (!problem)
        problem = Check<DRWeight>(tables, "Weight", weights);
    if (!problem)
        problem = Check<DRRewardItem>(tables, "RewardItem", rewardItems);
    return problem;
}

} // namespace hh::game
