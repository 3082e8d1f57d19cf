/*
 * Shows a battery and two reward items through the game's own show functions and checks which
 * entity group and logic type each one ends up with. Each test queues its shows, ticks the shared
 * rig two frames and only then looks the entities up by id.
 */
#include "game/flow/BatteryRewardShows.h"

#include <memory>

#include <gtest/gtest.h>

#include "game/common/EntitySerialId.h"
#include "game/data/BatteryData.h"
#include "game/entities/Battery.h"
#include "game/entities/EntityShowHooks.h"
#include "game/entities/RewardItem.h"
#include "game/entities/ShownEntityRig.h"
#include "game/flow/EntityExtension.h"

namespace hh::game {
namespace {

using BatteryRewardShowsFixture = test::ShownEntityRig;

TEST_F(BatteryRewardShowsFixture, ShowsTheBatteryAndPowerUpsInTheirGroups) {
    BatteryRewardShows::ShowBattery(entities, std::make_shared<BatteryData>(-50, 40000, 1, 0));
    BatteryRewardShows::ShowRewardItem(entities, std::make_shared<RewardItemData>(-51, 50101));
    Tick(2);
    const fw::FrameworkEntity* battery = entities.GetEntity(-50);
    const fw::FrameworkEntity* item = entities.GetEntity(-51);
    ASSERT_NE(battery, nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(battery->Group().Name(), "Battery");
    EXPECT_NE(dynamic_cast<const Battery*>(&battery->Logic()), nullptr);
    EXPECT_EQ(item->Group().Name(), "RewardItem");
    EXPECT_NE(dynamic_cast<const RewardItem*>(&item->Logic()), nullptr);
}

TEST_F(BatteryRewardShowsFixture, EntitiesShowPowerUpsWithTheRunsSerialIds) {
    // EntityShowHooks::ShowRewardItem below is handed only the record, no entity manager, so the
    // hooks must be in the context before it is called.
    gameEntry.context.showHooks = BatteryRewardShows::PowerUpShowHooks();
    const int32_t first = EntityExtension::GenerateSerialId();
    EXPECT_LT(first, 0);
    auto item = std::make_shared<RewardItemData>(EntitySerialId::Next(), 50102);
    // Serial ids count down: if the first is -1, the item drawn through EntitySerialId gets -2.
    EXPECT_EQ(item->Id(), first - 1) << "entities and the flow draw from one counter, never reset";
    EntityShowHooks::ShowRewardItem(item);
    Tick(2);
    ASSERT_TRUE(entities.HasEntity(item->Id()));
    EXPECT_EQ(entities.GetEntity(item->Id())->Group().Name(), "RewardItem");
}

} // namespace
} // namespace hh::game
