#pragma once
#include <string>

#include "game/data/ColumnRow.h"

namespace hh::game {

/// An entity kind (table "Entity"): [marker, Id, note, AssetName]. The id is the entity type id.
class DREntity final : public ColumnRow<DREntity> {
public:
    int Id() const override { return m_Id; }
    /// Short name; the full asset name is AssetUtility::GetEntityAsset of it.
    const std::string& AssetName() const { return m_AssetName; }

    /// The columns in table order.
    static std::span<const RowColumn<DREntity>> Columns();

private:
    int32_t m_Id = 0;
    std::string m_AssetName;
};

} // namespace hh::game
