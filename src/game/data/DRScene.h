#pragma once
#include <string>

#include "framework/datatable/IDataRow.h"

namespace hh::game {

/// A level scene (table "Scene"): [marker, Id, note, AssetName, BackgroundMusicId].
class DRScene final : public fw::IDataRow {
public:
    int Id() const override { return m_Id; }
    /// Short name; the full asset name is AssetUtility::GetSceneAsset of it.
    const std::string& AssetName() const { return m_AssetName; }
    /// Carried; the game starts no music from it.
    int32_t BackgroundMusicId() const { return m_BackgroundMusicId; }

    Status ParseDataRow(std::string_view rowText, const fw::UserData& userData) override;
    Status ParseDataRow(std::span<const uint8_t> bytes, const fw::UserData& userData) override;

private:
    int32_t m_Id = 0;
    std::string m_AssetName;
    int32_t m_BackgroundMusicId = 0;
};

} // namespace hh::game
