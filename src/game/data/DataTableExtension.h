#pragma once
#include <array>
#include <string>
#include <string_view>

#include "framework/Object.h"

namespace hh::fw {
class DataTableManager;
}

namespace hh::game {

/// Loading the game's data tables by name: a table name is a row kind ("Weight"), optionally followed by "_" and
/// the name of a second table of that kind ("Weight_Extra"); the row class is "MyGame.DR" + the kind.
namespace DataTableExtension {

inline constexpr std::string_view DataRowClassPrefixName = "MyGame.DR";
/// The six tables the preload reads, in its order.
inline constexpr std::array<std::string_view, 6> DataTableNames = {"UIForm", "Entity", "Scene",
                                                                   "Player", "Weight", "RewardItem"};

/// Makes the six row classes known to the manager under "MyGame.DR" + kind; the boot does it once.
void RegisterRowTypes(fw::DataTableManager& manager);

/// Creates the table named by tableName and asks the manager to read assetName into it (the success or failure
/// event carries userData). An empty name, one with more than one "_", or a kind without a row class does nothing.
void LoadDataTable(fw::DataTableManager& manager, std::string_view tableName, const std::string& assetName,
                   fw::UserData userData);

} // namespace DataTableExtension

} // namespace hh::game
