#pragma once
#include <string>

#include "framework/datatable/IDataRow.h"

namespace hh::game {

/// An entity kind (table "Entity"): [marker, Id, note, AssetName]. The id is the entity type id.
class DREntity final : public fw::IDataRow {
public:
    int Id() const override { return m_Id; }
    /// Short name; the full asset name is AssetUtility::GetEntityAsset of it.
    const std::string& AssetName() const { return m_AssetName; }

    Status ParseDataRow(std::string_view rowText, const fw::UserData& userData) override;
    Status ParseDataRow(std::span<const uint8_t> bytes, const fw::UserData& userData) override;

private:
    int32_t m_Id = 0;
    std::string m_AssetName;
};

} // namespace hh::game
