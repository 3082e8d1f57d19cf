#pragma once
#include <memory>

#include "game/common/GameContext.h"

namespace hh::fw {
class EntityManager;
}

namespace hh::game {

class BatteryData;
class RewardItemData;

/// The battery's and the power-ups' show helpers, and the hooks through which entities show power-ups.
namespace BatteryRewardShows {

/// Entity group of the battery.
inline constexpr const char* BatteryGroup = "Battery";
/// Entity group of the power-ups on the map.
inline constexpr const char* RewardItemGroup = "RewardItem";

/// Shows a Battery with the record (its type id 40000) in the group "Battery".
void ShowBattery(fw::EntityManager& entityManager, std::shared_ptr<BatteryData> data);
/// Shows a RewardItem with the record in the group "RewardItem".
void ShowRewardItem(fw::EntityManager& entityManager, std::shared_ptr<RewardItemData> data);
/// The hooks through which entities show power-ups, in the entity manager GameEntry::Entity() hands out then.
GameContext::ShowHooks PowerUpShowHooks();

} // namespace BatteryRewardShows

} // namespace hh::game
