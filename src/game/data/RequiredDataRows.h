#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hh::fw {
class DataTableManager;
}

namespace hh::game {

/// A table that cannot serve the game: which one ("Entity") and what is wrong with it.
struct DataTableProblem {
    std::string_view table;
    std::string message;
};

/// The rows the game reads without a fallback: the entity types it shows (level, player, partners, zones, battery,
/// its power token, every weight kind and power-up), the three characters, the main form, the power-ups, the first
/// weight kind of each of the twelve level bands and the given level scenes. A game without one of them starts
/// without its HUD or its level, so the boot stops instead. The first problem found, or nothing.
std::optional<DataTableProblem> FindMissingDataRows(const fw::DataTableManager& tables,
                                                    const std::vector<int>& sceneIds);

} // namespace hh::game
