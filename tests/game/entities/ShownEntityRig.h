#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "engine/tween/TweenSystem.h"
#include "framework/EventPool.h"
#include "framework/ResourceManager.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/entity/EntityManager.h"
#include "game/common/GameEntry.h"
#include "game/data/DREntity.h"
#include "game/data/DRRewardItem.h"
#include "game/data/DataTableExtension.h"
#include "game/data/RewardItemData.h"
#include "support/CurrentGame.h"
#include "support/TableRows.h"

namespace hh::game::test {

/// A world with tweens and physics, an entity manager over the shipped entity templates, the entity and reward item
/// rows the battery and the power-ups use, and a game context of its own. Power-ups shown through the entity hooks are
/// recorded, not shown, so a test sees exactly what was asked for; ids count down from -1.
struct ShownEntityWorld {
    static constexpr float kFrame = 1.0f / 60.0f;

    World world;
    TweenSystem tweens{world};
    PhysicsWorld physics{world};
    fw::EventPool events;
    fw::ResourceManager resources{HH_TEST_ASSETS};
    fw::DataTableManager tables{resources, events};
    std::optional<fw::EntityManager> entityManager{std::in_place, world, events, resources};
    fw::EntityManager& entities = *entityManager;
    std::vector<std::shared_ptr<RewardItemData>> requestedRewardItems;
    hh::test::CurrentGame gameEntry;

    ShownEntityWorld() {
        RegisterRenderComponents(world.Registry(), HH_TEST_ASSETS);
        RegisterPhysicsComponents(world.Registry());
        DataTableExtension::RegisterRowTypes(tables);
        AddRows<DREntity>({"\t40000\tBattery\tBattery/Battery", "\t40001\tPower token\tBattery/PowerToken",
                           "\t50100\tRunning Shoes\tRewardItems/RunningShoes",
                           "\t50101\tEnergy Drink\tRewardItems/EnergyDrink",
                           "\t50102\tProtein Powder\tRewardItems/ProteinPowder"});
        AddRows<DRRewardItem>({"\t50100\t\tRunning Shoes\t1\t1.5\t20", "\t50101\t\tEnergy Drink\t2\t1.5\t20",
                               "\t50102\t\tProtein Powder\t3\t1.5\t20"});
        for (const char* group : {"Battery", "RewardItem", "Power3D"})
            entities.AddEntityGroup(group, 60, 16, 60, 0);
        gameEntry.Install({.world = &world,
                           .dataTable = &tables,
                           .entity = &entities,
                           .event = &events,
                           .resource = &resources,
                           .tweens = &tweens.Tweens(),
                           .clock = &world.GetClock()});
        gameEntry.context.showHooks = {.showRewardItem = [this](std::shared_ptr<RewardItemData> data) {
            requestedRewardItems.push_back(std::move(data));
        }};
    }
    ~ShownEntityWorld() {
        gameEntry.context = {};
        // The instances go at the end of a frame, and the world tells the tweens about each one: both must still be
        // there then.
        entityManager.reset();
        world.Tick(0.0f);
    }

    template <fw::DataRowType TRow>
    void AddRows(std::initializer_list<const char*> rows) {
        hh::test::AddTableRows<TRow>(tables, rows);
    }

    /// Frames as the program runs them: the world (physics, tweens), then events, loads and entities.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Tick(kFrame);
            events.Dispatch();
            resources.Update();
            entities.Update(kFrame, kFrame);
        }
    }
    void TickSeconds(float seconds) { Tick(static_cast<int>(seconds / kFrame + 0.5f)); }
};

struct ShownEntityRig : ::testing::Test, ShownEntityWorld {};

} // namespace hh::game::test
