#pragma once
#include <memory>
#include <vector>

namespace hh::fw {
class EntityManager;
}

namespace hh::game {

class BatteryData;
class Map;
class Partner;
class PartnerData;

/// The level's partners: their show, and their wiring once each has appeared.
namespace PartnerShows {

/// Entity group the partners share with the player.
inline constexpr const char* PartnerGroup = "Player";
/// Where a partner delivers, from the finish line's centre.
inline constexpr float FinishOffsetZ = 3.0f;

/// Shows a Partner with the record in the group "Player".
void ShowPartner(fw::EntityManager& entityManager, std::shared_ptr<PartnerData> data);
/// Shows one partner per record, in partner index order.
void ShowPartners(fw::EntityManager& entityManager, const std::vector<std::shared_ptr<PartnerData>>& records);
/// A partner has appeared: it repeats its cycle in the map's last spawner area, delivers beside the finish line,
/// works out where it stands now and pays into the battery; then it works if unlocked, else stands in its workout
/// pose.
void SetUpPartner(Partner& partner, const Map& map, std::shared_ptr<BatteryData> battery);

} // namespace PartnerShows

} // namespace hh::game
