/*
 * Asks the entity manager for partner entities and, once one exists, ties it to the current level.
 * ShowPartner only places the request, so the wiring is a separate step, SetUpPartner, for the
 * partner that comes of it. That step sets every target first and starts or stops the tasks last.
 */
#include "game/flow/PartnerShows.h"

#include "engine/core/Transform.h"
#include "game/common/Constant.h"
#include "game/data/BatteryData.h"
#include "game/data/PartnerData.h"
#include "game/entities/Map.h"
#include "game/entities/Partner.h"
#include "game/flow/EntityExtension.h"

namespace hh::game::PartnerShows {

void ShowPartner(fw::EntityManager& entityManager, std::shared_ptr<PartnerData> data) {
    EntityExtension::ShowEntity<Partner>(entityManager, PartnerGroup, Constant::AssetPriority::MyPlayerAsset,
                                         std::move(data));
}

void ShowPartners(fw::EntityManager& entityManager, const std::vector<std::shared_ptr<PartnerData>>& records) {
    for (const std::shared_ptr<PartnerData>& record : records)
        ShowPartner(entityManager, record);
}

void SetUpPartner(Partner& partner, const Map& map, std::shared_ptr<BatteryData> battery) {
    partner.SetTaskRepeat(true);
    // No spawner area: a cycle of the finish and the workout only (and nothing kept from an earlier level).
    partner.SetWeightSpawnerNormal(map.WeightSpawners().empty() ? nullptr : map.WeightSpawners().back());
    // A map without a finish zone leaves the finish position as it was. With a finish at z = 10
    // the partner delivers at z = 13.
    if (const Transform* finish = map.FinishZone())
        partner.SetFinishPosition(finish->Position() + glm::vec3(0.0f, 0.0f, FinishOffsetZ));
    partner.SetWorkoutPosition(partner.CachedTransform().Position());
    partner.SetBatteryData(std::move(battery));
    // A partner without a record counts as locked.
    const PartnerData* record = partner.PartnerData();
    if (record && record->IsUnlocked())
        partner.RunTasks();
    else
        partner.StopTasks();
}

} // namespace hh::game::PartnerShows
