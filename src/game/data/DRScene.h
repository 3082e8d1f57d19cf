#pragma once
#include <string>

#include "game/data/ColumnRow.h"

namespace hh::game {

/// A level scene (table "Scene"): [marker, Id, note, AssetName, BackgroundMusicId].
class DRScene final : public ColumnRow<DRScene> {
public:
    int Id() const override { return m_Id; }
    /// Short name; the full asset name is AssetUtility::GetSceneAsset of it.
    const std::string& AssetName() const { return m_AssetName; }
    /// Carried; the game starts no music from it.
    int32_t BackgroundMusicId() const { return m_BackgroundMusicId; }

    /// The columns in table order.
    static std::span<const RowColumn<DRScene>> Columns();

private:
    int32_t m_Id = 0;
    std::string m_AssetName;
    int32_t m_BackgroundMusicId = 0;
};

} // namespace hh::game
