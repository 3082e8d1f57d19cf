/*
 * Keeps the map's hint labels in step with the player and battery records. SetUp finds the labels
 * once and stores each weight area's mass beside its label; Update then composes every text afresh
 * from the records. The labels are held as raw pointers into the map, so SetUp has to run again
 * for another map before Update is called on it.
 */
#include "game/entities/ZoneHints.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/WorldLabel.h"
#include "game/common/GameText.h"
#include "game/data/BatteryData.h"
#include "game/data/DRWeight.h"
#include "game/data/DataRowLookup.h"
#include "game/data/PlayerData.h"
#include "game/entities/Map.h"
#include "game/entities/WeightSpawnerNormal.h"

namespace hh::game {
namespace {

WorldLabel* LabelUnder(const Transform* zone, std::string_view name) {
    GameObject* object = zone ? zone->Owner().Find(name) : nullptr;
    return object ? object->GetComponent<WorldLabel>() : nullptr;
}

// A null label is accepted, so Update can pass the battery label without checking that the map has
// one.
void Write(WorldLabel* label, const std::string& text) {
    if (label && label->Text() != text)
        label->SetText(text);
}

} // namespace

void ZoneHints::SetUp(Map& map, std::shared_ptr<const PlayerData> player, std::shared_ptr<const BatteryData> battery) {
    m_Player = std::move(player);
    m_BatteryData = std::move(battery);
    m_Battery = LabelUnder(map.BatteryZone(), "Hint");
    m_Areas.clear();
    for (WeightSpawnerNormal* spawner : map.WeightSpawners()) {
        WorldLabel* label = LabelUnder(&spawner->GetTransform(), "Need");
        const auto& record = spawner->WeightSpawnerData();
        // Besides skipping areas that cannot show a hint, this guarantees that front() below has
        // an entry to return; only that first kind's mass is shown.
        if (!label || !record || record->SpawnWeightTypeEntries().empty())
            continue;
        const DRWeight* row = FindDataRow<DRWeight>(record->SpawnWeightTypeEntries().front().WeightTypeId);
        if (row)
            m_Areas.push_back({label, row->Weight()});
    }
    Update();
}

void ZoneHints::Update() {
    if (m_Player) {
        for (const AreaLabel& area : m_Areas)
            Write(area.label, WeightHint(*m_Player, area.mass));
    }
    if (m_BatteryData)
        Write(m_Battery, BatteryHint(*m_BatteryData));
}

std::string ZoneHints::BatteryHint(const BatteryData& battery) {
    return battery.Enable() ? std::string() : GameText("Unlock a partner first");
}

std::string ZoneHints::WeightHint(const PlayerData& player, int64_t mass) {
    // Equality counts as strong enough: with a mass of 8, a MaxWeight of 8 gives "Weighs 8", while
    // 7 falls through to the strength text.
    if (player.MaxWeight() >= mass)
        return GameText("Weighs {0}", mass);
    // Without level data the strength is worked out for level 0.
    const int32_t level = player.GetLevelData() ? player.GetLevelData()->Level() : 0;
    return GameText("Needs {0} strength", PlayerData::StrengthToCarry(mass, level));
}

} // namespace hh::game
