/*
 * Checks the scene point that offers a single weight: what it builds from its JSON, and which
 * weight models it refuses. A good point yields a record, a trigger box and a model parented to
 * it. The first test then shows a summon entity separately, on a record made by hand, and checks
 * that the entity holds that very record. The second test expects instantiation to fail with an
 * error naming the template key.
 */
#include "game/entities/WeightSummonNormal.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/physics/Colliders.h"
#include "framework/entity/EntityManager.h"
#include "game/common/EntitySerialId.h"
#include "game/entities/WeightSummon.h"
#include "support/WeightRig.h"

namespace hh::game {
namespace {

using hh::test::WeightRig;

TEST(WeightSummonNormal, APointShowsItsWeightInATriggerBoxAndBuildsItsRecord) {
    WeightRig rig;
    // Serial ids count down, so the point's record must get the next one below. This holds only
    // while nothing else draws an id in between.
    const int32_t before = EntitySerialId::Next();
    const auto scene = ObjectTemplate::Parse(
        R"({"name": "Summon", "position": [4, 0, 9],
            "components": [{"type": "WeightSummonNormal", "weightTypeId": 28002, "weightTemplate": "Weights/Barbell"}]})",
        "summon");
    ASSERT_TRUE(scene) << scene.ErrorMessage();
    auto object = scene->Instantiate(rig.world);
    ASSERT_TRUE(object) << object.ErrorMessage();
    const auto& point = *(*object)->GetComponent<WeightSummonNormal>();

    const auto& record = point.WeightSummonData();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Id(), before - 1) << "a fresh serial id";
    EXPECT_EQ(record->TypeId(), 30000);
    EXPECT_EQ(record->WeightTypeId(), 28002);
    EXPECT_EQ(record->ShowDistance(), 3.0f);
    EXPECT_EQ(record->Position(), glm::vec3(4, 0, 9));

    const auto* box = (*object)->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_EQ(box->Size(), glm::vec3(4.0f));
    ASSERT_NE(point.Model(), nullptr);
    EXPECT_EQ(point.Model()->Name(), "Barbell");
    EXPECT_EQ(point.Model()->GetTransform().Parent(), &(*object)->GetTransform());
    // The position matches the point's own, so the model sits on its parent without an offset.
    EXPECT_EQ(point.Model()->GetTransform().Position(), glm::vec3(4, 0, 9));

    auto data = std::make_shared<WeightSummonData>(-77, 30000, 28002);
    rig.entities->AddEntityGroup("WeightSummon", 60, 2, 60, 0);
    rig.entities->ShowEntity<WeightSummon>(-77, "Assets/GameMain/Entities/Test/Spawner.json", "WeightSummon", 80, data);
    rig.Pump(2);
    const fw::FrameworkEntity* shown = rig.entities->GetEntity(-77);
    ASSERT_NE(shown, nullptr);
    // This compares the pointers, so an equal copy of the record would fail.
    EXPECT_EQ(static_cast<const WeightSummon&>(shown->Logic()).WeightSummonData(), data);
}

TEST(WeightSummonNormal, AWeightModelOutsideTheAssetsOrMissingIsALoadError) {
    WeightRig rig;
    // The first name climbs out of the assets folder and the second stays inside but has no
    // template. Both parse and fail only on instantiation.
    for (const char* name : {"../../etc/passwd", "Weights/Anvil"}) {
        const auto scene = ObjectTemplate::Parse(
            std::string(R"({"name": "Summon", "components": [{"type": "WeightSummonNormal", "weightTemplate": ")") +
                name + "\"}]}",
            "summon.json");
        ASSERT_TRUE(scene);
        const auto object = scene->Instantiate(rig.world);
        ASSERT_FALSE(object) << name;
        EXPECT_NE(object.ErrorMessage().find("weightTemplate"), std::string::npos) << object.ErrorMessage();
    }
}

} // namespace
} // namespace hh::game
