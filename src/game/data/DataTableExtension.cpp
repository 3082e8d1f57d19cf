/*
 * Turns a table name into a row class and an optional second name, creates that table and asks for
 * its asset to be read. RegisterRowTypes has to run first, because LoadDataTable silently ignores
 * a kind whose class is not registered. Both build the class name from the same prefix, so they
 * agree on the key.
 */
#include "game/data/DataTableExtension.h"

#include "framework/datatable/DataTableManager.h"
#include "game/data/DREntity.h"
#include "game/data/DRPlayer.h"
#include "game/data/DRRewardItem.h"
#include "game/data/DRScene.h"
#include "game/data/DRUIForm.h"
#include "game/data/DRWeight.h"
#include "game/common/Constant.h"

namespace hh::game::DataTableExtension {
namespace {

template <fw::DataRowType TRow>
void Register(fw::DataTableManager& manager, std::string_view kind) {
    manager.RegisterRowType<TRow>(std::string(DataRowClassPrefixName) + std::string(kind));
}

} // namespace

void RegisterRowTypes(fw::DataTableManager& manager) {
    Register<DRUIForm>(manager, "UIForm");
    Register<DREntity>(manager, "Entity");
    Register<DRScene>(manager, "Scene");
    Register<DRPlayer>(manager, "Player");
    Register<DRWeight>(manager, "Weight");
    Register<DRRewardItem>(manager, "RewardItem");
}

void LoadDataTable(fw::DataTableManager& manager, std::string_view tableName, const std::string& assetName,
                   fw::UserData userData) {
    if (tableName.empty())
        return;
    const size_t split = tableName.find('_');
    // Without "_" split is npos and substr keeps everything: "Weight" gives that kind and an empty
    // name, "Weight_Extra" gives "Weight" and "Extra".
    const std::string_view kind = tableName.substr(0, split);
    std::string name;
    if (split != std::string_view::npos) {
        const std::string_view rest = tableName.substr(split + 1);
        if (rest.find('_') != std::string_view::npos)
            return;
        name = rest;
    }
    const std::string rowClass = std::string(DataRowClassPrefixName) + std::string(kind);
    if (!manager.HasRowType(rowClass))
        return;
    // The checks above come first, so a rejected name creates no table.
    const fw::DataTableBase* table = manager.CreateDataTable(rowClass, std::move(name));
    if (!table)
        return;
    manager.ReadData(*table, assetName, Constant::AssetPriority::DataTableAsset, std::move(userData));
}

} // namespace hh::game::DataTableExtension
