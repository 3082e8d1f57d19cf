#include "game/entities/RewardItem.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "game/entities/PowerUpCollector.h"
#include "game/entities/ShownEntityRig.h"

namespace hh::game {
namespace {

/// Stands for the player: records what the items tell it.
class Collector final : public Behaviour, public PowerUpCollector {
public:
    void OnEnterPowerUpRegin(RewardItem& rewardItem) override { offered.push_back(&rewardItem); }
    void OnLeavePowerUpRegin() override { ++left; }

    // Repeated offers are kept, so the size of the list shows whether an item offered itself more
    // than once. The pointers are not owned.
    std::vector<RewardItem*> offered;
    int left = 0;
};

struct RewardItemFixture : test::ShownEntityRig {
    RewardItem& Show(int32_t id, glm::vec3 position) {
        auto data = std::make_shared<RewardItemData>(id, 50100);
        data->SetPosition(position);
        entities.ShowEntity<RewardItem>(id, "Assets/GameMain/Entities/RewardItems/RunningShoes.json", "RewardItem",
                                        80, data);
        // The entity can be looked up by id only after it has been brought up, which is given two
        // frames here.
        Tick(2);
        const fw::FrameworkEntity* shown = entities.GetEntity(id);
        EXPECT_NE(shown, nullptr) << "the reward item template did not show";
        return dynamic_cast<RewardItem&>(shown->Logic());
    }

    /// A kinematic body like a character's, far from the items.
    GameObject& Walker(const char* name) {
        GameObject& walker = world.CreateObject(name);
        // The spot is far from the items, so a new walker touches nothing until a test moves it.
        walker.GetTransform().SetPosition({50, 1, 50});
        walker.AddComponent<BoxCollider>().SetSize({0.6f, 1.8f, 0.6f});
        walker.AddComponent<Rigidbody>().SetKinematic(true);
        return walker;
    }
};

TEST_F(RewardItemFixture, ShownItPopsUpFromNothingAndRisesToHeightOne) {
    const RewardItem& item = Show(-1, {3, 0, 4});
    ASSERT_NE(item.RewardItemData(), nullptr);
    EXPECT_EQ(item.RewardItemData()->RewardTypeId(), 1);
    const Transform& transform = item.CachedTransform();
    EXPECT_LT(transform.LocalScale().x, 0.2f) << "it starts from nothing";
    // The overshoot is gone by the end of the pop-up, so the largest scale has to be caught frame
    // by frame.
    float largest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        Tick();
        largest = std::max(largest, transform.LocalScale().x);
    }
    EXPECT_GT(largest, 1.0f) << "out-back overshoots before it settles";
    EXPECT_NEAR(transform.LocalScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(transform.Position().y, 1.0f, 1e-4f);
    // The rise changes the height alone; x and z stay where the record put them.
    EXPECT_FLOAT_EQ(transform.Position().x, 3.0f);
    EXPECT_FLOAT_EQ(transform.Position().z, 4.0f);
}

TEST_F(RewardItemFixture, ItOffersItselfToTheCollectorAloneWhileItStandsOnIt) {
    RewardItem& item = Show(-2, {0, 0, 0});
    // The pop-up is left to finish first, so the item is at full size and at height 1, where the
    // walkers are placed.
    TickSeconds(1.0f);
    GameObject& player = Walker("Player");
    Collector& collector = player.AddComponent<Collector>();
    GameObject& partner = Walker("Partner");

    // The partner steps on first and stays there while the player arrives. The single offer below
    // shows that the partner received none and did not block the player's.
    partner.GetTransform().SetPosition({0, 1, 0});
    Tick(3);
    player.GetTransform().SetPosition({0.3f, 1, 0});
    Tick(3);
    ASSERT_EQ(collector.offered.size(), 1u);
    EXPECT_EQ(collector.offered[0], &item);
    EXPECT_EQ(collector.left, 0);

    // The partner leaves while the player is still on the item, so a withdrawal now would be sent
    // for the wrong body.
    partner.GetTransform().SetPosition({50, 1, 50});
    Tick(3);
    EXPECT_EQ(collector.left, 0) << "a partner leaving withdraws nothing";
    player.GetTransform().SetPosition({10, 1, 10});
    Tick(3);
    EXPECT_EQ(collector.left, 1);
    EXPECT_EQ(collector.offered.size(), 1u);
}

TEST_F(RewardItemFixture, HiddenMidPopTheItemStopsMoving) {
    RewardItem& item = Show(-3, {0, 0, 0});
    // The pop-up is still running after these few frames, so hiding interrupts it halfway.
    Tick(5);
    entities.HideEntity(-3);
    // A tween left running would go on writing to the transform of a hidden item. The count covers
    // all tweens of the rig, so none may remain.
    EXPECT_EQ(tweens.Tweens().ActiveCount(), 0);
    const glm::vec3 scale = item.CachedTransform().LocalScale();
    // Thirty more frames would be long enough for a surviving tween to change the scale.
    Tick(30);
    EXPECT_EQ(item.CachedTransform().LocalScale(), scale);
}

} // namespace
} // namespace hh::game
