#pragma once
#include <string>

#include "game/data/ColumnRow.h"

namespace hh::game {

/// A UI form kind (table "UIForm"): [marker, Id, note, AssetName, UIGroupName, AllowMultiInstance,
/// PauseCoveredUIForm].
class DRUIForm final : public ColumnRow<DRUIForm> {
public:
    int Id() const override { return m_Id; }
    /// Short name; the full asset name is AssetUtility::GetUIFormAsset of it.
    const std::string& AssetName() const { return m_AssetName; }
    const std::string& UIGroupName() const { return m_UIGroupName; }
    /// Whether a second instance may open while one is open or loading.
    bool AllowMultiInstance() const { return m_AllowMultiInstance; }
    /// Whether the forms below it in its group pause while it is open.
    bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }

    /// The columns in table order.
    static std::span<const RowColumn<DRUIForm>> Columns();

private:
    int32_t m_Id = 0;
    std::string m_AssetName;
    std::string m_UIGroupName;
    bool m_AllowMultiInstance = false;
    bool m_PauseCoveredUIForm = false;
};

} // namespace hh::game
