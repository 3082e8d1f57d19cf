/*
 * Shows the battery and power-up entities by pairing each record with its entity class and group,
 * both at normal asset priority. The hook routes power-up requests from other code into the same
 * helper.
 */
#include "game/flow/BatteryRewardShows.h"

#include "game/common/Constant.h"
#include "game/common/GameEntry.h"
#include "game/data/BatteryData.h"
#include "game/data/RewardItemData.h"
#include "game/entities/Battery.h"
#include "game/entities/RewardItem.h"
#include "game/flow/EntityExtension.h"

namespace hh::game::BatteryRewardShows {

void ShowBattery(fw::EntityManager& entityManager, std::shared_ptr<BatteryData> data) {
    EntityExtension::ShowEntity<Battery>(entityManager, BatteryGroup, Constant::AssetPriority::NormalAsset,
                                         std::move(data));
}

void ShowRewardItem(fw::EntityManager& entityManager, std::shared_ptr<RewardItemData> data) {
    EntityExtension::ShowEntity<RewardItem>(entityManager, RewardItemGroup, Constant::AssetPriority::NormalAsset,
                                            std::move(data));
}

GameContext::ShowHooks PowerUpShowHooks() {
    return {.showRewardItem = [](std::shared_ptr<RewardItemData> data) {
        // Looked up on each call and not captured, so the hooks can be built before an entity
        // manager exists; while there is none, the request is dropped and nothing is shown.
        if (fw::EntityManager* entities = GameEntry::Entity())
            ShowRewardItem(*entities, std::move(data));
    }};
}

} // namespace hh::game::BatteryRewardShows
