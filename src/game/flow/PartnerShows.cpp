#include "game/flow/PartnerShows.h"

#include "engine/core/Transform.h"
#include "game/common/Constant.h"
#include "game/common/GameEntry.h"
#include "game/data/BatteryData.h"
#include "game/data/LevelData.h"
#include "game/data/PartnerData.h"
#include "game/data/UserGameDataComponent.h"
#include "game/entities/Map.h"
#include "game/entities/Partner.h"
#include "game/flow/EntityExtension.h"

namespace hh::game::PartnerShows {

void ShowPartner(fw::EntityManager& entityManager, std::shared_ptr<PartnerData> data) {
    EntityExtension::ShowEntity<Partner>(entityManager, PartnerGroup, Constant::AssetPriority::MyPlayerAsset,
                                         std::move(data));
}

std::vector<std::shared_ptr<PartnerData>> ShowPartners(fw::EntityManager& entityManager, const Map& map,
                                                       const std::shared_ptr<LevelData>& level) {
    const UserGameDataComponent* userGameData = GameEntry::UserGameData();
    std::vector<std::shared_ptr<PartnerData>> records;
    for (int index = 0; index < PartnerCount; ++index) {
        const UserPartnerGameData saved = userGameData ? userGameData->GetUserPartnerGameData(index)
                                                       : UserPartnerGameData{};
        auto record = std::make_shared<PartnerData>(EntityExtension::GenerateSerialId(), PartnerTypeIdBase + index,
                                                    saved.Strength, saved.IsUnlocked);
        if (index < static_cast<int>(map.PartnerPositions().size()))
            if (const Transform* place = map.PartnerPositions()[static_cast<size_t>(index)]) {
                record->SetPosition(place->Position());
                record->SetRotation(place->Rotation());
            }
        record->SetLevelData(level);
        ShowPartner(entityManager, record);
        records.push_back(std::move(record));
    }
    return records;
}

void SetUpPartner(Partner& partner, const Map& map, std::shared_ptr<BatteryData> battery) {
    partner.SetTaskRepeat(true);
    // No spawner area: a cycle of the finish and the workout only (and nothing kept from an earlier level).
    partner.SetWeightSpawnerNormal(map.WeightSpawners().empty() ? nullptr : map.WeightSpawners().back());
    if (const Transform* finish = map.FinishZone())
        partner.SetFinishPosition(finish->Position() + glm::vec3(0.0f, 0.0f, FinishOffsetZ));
    partner.SetWorkoutPosition(partner.CachedTransform().Position());
    partner.SetBatteryData(std::move(battery));
    const PartnerData* record = partner.PartnerData();
    if (record && record->IsUnlocked())
        partner.RunTasks();
    else
        partner.StopTasks();
}

} // namespace hh::game::PartnerShows
