/*
 * Covers how EntityExtension draws serial ids and turns a data record into a shown entity. The rig
 * writes table rows and template files to a temp dir, installs its managers in GameEntry and pumps
 * them by hand. A show starts from a record's type id, finds the asset name in the entity table,
 * loads the template and then places the entity from the record. Since loading takes frames, tests
 * call Pump between asking for an entity and looking it up.
 */
#include "game/flow/EntityExtension.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/EventPool.h"
#include "framework/ResourceManager.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "game/common/Entity.h"
#include "game/common/GameEntry.h"
#include "game/data/DREntity.h"
#include "game/data/DataTableExtension.h"
#include "game/entities/DefaultEntity.h"
#include "support/CurrentGame.h"
#include "support/TempDir.h"

namespace hh::game {
namespace {

// Adds nothing to Entity, so what the tests see on a crate is the base class's behaviour.
class Crate final : public Entity {};

/// A record only this test makes.
class CrateData final : public EntityData {
public:
    CrateData(int32_t id, int32_t typeId) : EntityData(id, typeId) {}
};

/// An entity manager over two entity kinds (crate 500 and token 40001) in GameEntry, pumped like the program.
struct EntityRig : ::testing::Test {
    // The order of the members matters: each manager is built from references to those above it.
    // Destruction runs in reverse, so gameEntry goes first, before the managers it points to.
    hh::test::TempDir dir;
    World world;
    fw::EventPool events;
    fw::ResourceManager resources{dir.Path()};
    fw::DataTableManager tables{resources, events};
    fw::EntityManager entities{world, events, resources};
    // The user data of each successful show, in the order the events arrive; it stays empty when
    // nothing was shown.
    std::vector<fw::UserData> shownWith;
    hh::test::CurrentGame gameEntry;

    EntityRig() {
        DataTableExtension::RegisterRowTypes(tables);
        fw::DataTable<DREntity>* rows = tables.CreateDataTable<DREntity>();
        // The text before the first tab is an empty column, so the id is the second one. The asset
        // names match the template files written below.
        for (const char* row : {"\t500\tcrate\tProps/Crate", "\t40001\tPower token\tBattery/PowerToken"})
            EXPECT_TRUE(rows->AddDataRow(std::string_view(row)));
        // Position 9 and scale 3 match no record used here, so a test can tell a value taken from
        // the template from one set by the record.
        for (const char* name : {"Props/Crate", "Battery/PowerToken"})
            hh::test::WriteFile(dir / "GameMain/Entities" / (std::string(name) + ".json"),
                                R"({"name": "Unnamed", "position": [9, 9, 9], "scale": [3, 3, 3]})");
        entities.AddEntityGroup("Props", 60, 8, 60, 0);
        events.Subscribe(fw::ShowEntitySuccessEventArgs::EventId(), [this](fw::Object*, const fw::GameEventArgs& e) {
            shownWith.push_back(static_cast<const fw::ShowEntitySuccessEventArgs&>(e).UserData());
        });
        gameEntry.Install({.dataTable = &tables, .entity = &entities});
    }

    // Events are dispatched before the entities update, so one queued during that update waits for
    // the next frame. The default of two frames leaves room for it.
    void Pump(int frames = 2) {
        for (int i = 0; i < frames; ++i) {
            world.Tick(0.1f);
            events.Dispatch();
            resources.Update();
            entities.Update(0.1f, 0.1f);
        }
    }
};

TEST(EntityExtension, SerialIdsFallByOneFromOneCounterPerRun) {
    {
        // The counter belongs to the run: it lasts as long as this object, and the block ends it
        // before the next run starts.
        const hh::test::CurrentGame run;
        for (int32_t expected = -1; expected > -10; --expected)
            EXPECT_EQ(EntityExtension::GenerateSerialId(), expected);
    }
    const hh::test::CurrentGame nextRun;
    EXPECT_EQ(EntityExtension::GenerateSerialId(), -1) << "a new run counts from -1 again";
}

TEST_F(EntityRig, AShownEntityIsNamedAfterItsIdAndPlacedFromItsRecord) {
    auto record = std::make_shared<CrateData>(-3, 500);
    record->SetPosition({1, 2, 3});
    record->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    EntityExtension::ShowEntity<Crate>(entities, "Props", 80, record);
    Pump();

    Entity* crate = EntityExtension::GetGameEntity(entities, -3);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->Name(), "[Entity -3]");
    EXPECT_EQ(crate->Id(), -3);
    EXPECT_EQ(crate->GetEntityData(), record) << "the logic keeps the record it was shown with";
    const Transform& transform = crate->CachedTransform();
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(1, 2, 3));
    // The dot product of two equal unit quaternions is 1, so this compares the rotations while
    // allowing for rounding.
    EXPECT_NEAR(glm::dot(transform.LocalRotation(), record->Rotation()), 1.0f, 1e-6f);
    EXPECT_EQ(transform.LocalScale(), glm::vec3(1.0f)) << "the template's scale is replaced";
    ASSERT_EQ(shownWith.size(), 1u);
    EXPECT_EQ(shownWith[0], record);

    // No pump follows: a hidden entity must be out of reach at once.
    EntityExtension::HideEntity(entities, *crate);
    EXPECT_EQ(EntityExtension::GetGameEntity(entities, -3), nullptr);
}

TEST_F(EntityRig, WithoutARecordOrATableRowNothingIsShownAndNoEventRaised) {
    EntityExtension::ShowEntity<Crate>(entities, "Props", 80, nullptr);
    // The table has rows for 500 and 40001 only, so type 777 leads to no asset.
    EntityExtension::ShowEntity<Crate>(entities, "Props", 80, std::make_shared<CrateData>(-4, 777));
    // Checked before the pump, so it shows that no load was even started, not just that one
    // failed.
    EXPECT_EQ(entities.LoadingEntityCount(), 0);
    Pump();
    EXPECT_EQ(entities.EntityCount(), 0);
    EXPECT_TRUE(shownWith.empty());
}

TEST_F(EntityRig, ShownWithoutARecordAnEntityStaysWhereItsTemplatePutIt) {
    // Goes straight to the manager, past the table lookup, so the full asset path is given and no
    // record travels with the show.
    entities.ShowEntity<Crate>(5, "Assets/GameMain/Entities/Props/Crate.json", "Props", 80);
    Pump();
    const Entity* crate = EntityExtension::GetGameEntity(entities, 5);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetEntityData(), nullptr);
    EXPECT_EQ(crate->Name(), "Unnamed");
    EXPECT_EQ(crate->CachedTransform().LocalPosition(), glm::vec3(9.0f));
}

TEST_F(EntityRig, ADefaultEntityFollowsItsOwner) {
    EntityExtension::ShowEntity<Crate>(entities, "Props", 80, std::make_shared<CrateData>(7, 500));
    Pump();
    // The last argument, 7, is the owner's id. The crate with that id was shown and pumped first,
    // so there is something to attach to.
    auto token = std::make_shared<DefaultEntityData>(-8, 40001, 7);
    EntityExtension::ShowDefaultEntity(entities, token, "Props");
    Pump();
    const fw::FrameworkEntity* shown = entities.GetEntity(-8);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Parent(), entities.GetEntity(7));
    // A cast to a reference throws std::bad_cast when the logic is of another type, which fails
    // the test.
    EXPECT_EQ(dynamic_cast<const DefaultEntity&>(shown->Logic()).DefaultEntityData(), token);
}

} // namespace
} // namespace hh::game
