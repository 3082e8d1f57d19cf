#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace hh::fw {
class EntityManager;
}

namespace hh::game {

class BatteryData;
class LevelData;
class Map;
class Partner;
class PartnerData;

/// The level's two partners: their records from the save, their show, and their wiring once each has appeared.
namespace PartnerShows {

/// Partners per level, and the entity type of partner 0 (partner i is this + i).
inline constexpr int PartnerCount = 2;
inline constexpr int32_t PartnerTypeIdBase = 18001;
/// Entity group the partners share with the player.
inline constexpr const char* PartnerGroup = "Player";
/// Where a partner delivers, from the finish line's centre.
inline constexpr float FinishOffsetZ = 3.0f;

/// Shows a Partner with the record in the group "Player".
void ShowPartner(fw::EntityManager& entityManager, std::shared_ptr<PartnerData> data);
/// Builds partner 0 then 1 from the save (each taking a serial id) at the map's partner places, on the level's
/// record, shows them and returns the records by partner index. A place the map lacks leaves its partner at the origin.
std::vector<std::shared_ptr<PartnerData>> ShowPartners(fw::EntityManager& entityManager, const Map& map,
                                                       const std::shared_ptr<LevelData>& level);
/// A partner has appeared: it repeats its cycle in the map's last spawner area, delivers beside the finish line,
/// works out where it stands now and pays into the battery; then it works if unlocked, else stands in its workout
/// pose.
void SetUpPartner(Partner& partner, const Map& map, std::shared_ptr<BatteryData> battery);

} // namespace PartnerShows

} // namespace hh::game
