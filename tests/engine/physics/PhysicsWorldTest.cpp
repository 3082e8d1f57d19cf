/*
 * Runs small scenes through the physics world step by step and checks resting places, trigger
 * calls, layer rules, overlap queries and loading from templates. Objects made by the fixture's
 * helpers write each trigger call they get into one shared log, so its order is the order of the
 * calls, and a pair that meets normally leaves two lines, one from each side. Tests change a
 * scene, step it, then compare the log or the transforms, clearing the log between phases. Changes
 * to layers, scale or parents are checked after a following step, not right after the call.
 */
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/BadComponent.h"
#include "support/PhysicsScene.h"

namespace hh {
namespace {

/// Writes "enter Other@frame" / "exit Other@frame" for the trigger calls its object gets.
class TriggerLog final : public Behaviour {
public:
    // Has to be set before the first trigger call, because Write uses it unchecked. The vector
    // belongs to the test and must outlive the object.
    std::vector<std::string>* lines = nullptr;

protected:
    void OnTriggerEnter(Collider& other) override { Write("enter", other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }

private:
    // A line holds the owner, the event and the other object, as in "Zone enter Mover", so the two
    // sides of one meeting can be told apart.
    void Write(const char* what, Collider& other) {
        lines->push_back(fmt::format("{} {} {}", Owner().Name(), what, other.Owner().Name()));
    }
};

class PhysicsTest : public test::PhysicsScene {
protected:

    // The shape keeps its default size unless the test changes it. A kinematic body stays where it
    // is put, which lets tests overlap objects without gravity or contacts moving them.
    template <class Shape>
    GameObject& Body(const std::string& name, glm::vec3 at, bool kinematic = false) {
        GameObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition(at);
        object.AddComponent<Shape>();
        object.AddComponent<Rigidbody>().SetKinematic(kinematic);
        object.AddComponent<TriggerLog>().lines = &log;
        return object;
    }

    // Has no rigid body of its own, so it hears about an object only if that object has one.
    GameObject& TriggerZone(const std::string& name, glm::vec3 at, glm::vec3 size) {
        GameObject& zone = world.CreateObject(name);
        zone.GetTransform().SetPosition(at);
        auto& box = zone.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(true);
        zone.AddComponent<TriggerLog>().lines = &log;
        return zone;
    }

    std::vector<std::string> log;
};

TEST_F(PhysicsTest, DynamicBodiesFallAndComeToRestOnStaticColliders) {
    struct Case {
        const char* name;
        float restingHeight; ///< of the origin, with the shapes' default sizes
    };
    Floor();
    GameObject& box = Body<BoxCollider>("Box", {-3, 3, 0});
    GameObject& sphere = Body<SphereCollider>("Sphere", {0, 3, 0});
    GameObject& capsule = Body<CapsuleCollider>("Capsule", {3, 3, 0});
    // Keeps the capsule upright. If it toppled, its origin would come to rest lower than the 1.0
    // expected for standing on its end.
    capsule.GetComponent<Rigidbody>()->SetFreezeRotation(true);
    Run(150);
    // A default box or sphere rests with its origin half a metre above the floor, the taller
    // capsule 1 m above it. The velocity is checked as well, so a body just passing that height
    // does not count.
    for (auto [object, expected] : {std::pair{&box, 0.5f}, {&sphere, 0.5f}, {&capsule, 1.0f}}) {
        EXPECT_NEAR(object->GetTransform().Position().y, expected, 0.05f) << object->Name();
        EXPECT_NEAR(glm::length(object->GetComponent<Rigidbody>()->Velocity()), 0.0f, 0.05f) << object->Name();
    }
    EXPECT_NEAR(box.GetTransform().Position().x, -3.0f, 1e-3f) << "a box dropped flat stays where it fell";
    EXPECT_TRUE(log.empty()) << "no trigger, no trigger calls";
}

TEST_F(PhysicsTest, ATriggerPassedThroughTellsBothObjectsOfEnterAndExitOnce) {
    TriggerZone("Zone", {0, 0, 0}, {2, 2, 2});
    // Kinematic, so its position comes from the loop alone and the crossing can be predicted.
    GameObject& mover = Body<SphereCollider>("Mover", {-3, 0, 0}, true);
    mover.GetComponent<SphereCollider>()->SetRadius(0.25f);
    std::vector<float> enteredAt, leftAt;
    for (int i = 0; i < 60; ++i) {
        // Moves 0.1 m per step, from x -2.9 to 3.0, which takes the sphere in one side of the zone
        // and out of the other.
        mover.GetTransform().SetPosition({-3.0f + 0.1f * static_cast<float>(i + 1), 0, 0});
        // Lines added after this point belong to the coming step, so they can be filed with the
        // position the mover had in it.
        const size_t before = log.size();
        world.Tick(kStep);
        for (size_t line = before; line < log.size(); ++line)
            (log[line].find("enter") != std::string::npos ? enteredAt : leftAt)
                .push_back(mover.GetTransform().Position().x);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"Zone enter Mover", "Mover enter Zone", "Zone exit Mover",
                                             "Mover exit Zone"}));
    // The sphere's edge reaches the box's face at x = -1.25 and leaves it at 1.25.
    ASSERT_EQ(enteredAt.size(), 2u);
    // Positions fall on tenths, so the first one past -1.25 is -1.2. The tolerance of 0.11 allows
    // the call to come one step earlier or later.
    EXPECT_NEAR(enteredAt[0], -1.2f, 0.11f);
    ASSERT_EQ(leftAt.size(), 2u);
    // The same reasoning on the way out: 1.3 is the first position past 1.25.
    EXPECT_NEAR(leftAt[0], 1.3f, 0.11f);
}

TEST_F(PhysicsTest, TriggerCallsNeedARigidBodyOnOneSide) {
    TriggerZone("Zone", {0, 0, 0}, {2, 2, 2});
    GameObject& wall = world.CreateObject("Wall");
    // The wall and both zones overlap one another, yet none has a rigid body, so no pair among
    // them may report anything.
    wall.AddComponent<BoxCollider>();
    wall.AddComponent<TriggerLog>().lines = &log;
    TriggerZone("Overlapping zone", {0.5f, 0, 0}, {2, 2, 2});
    Run(5);
    // The message is evaluated only if the check fails, and then the log has a first line to show.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(PhysicsTest, IgnoredLayerPairsPassThroughAndRaiseNoTriggers) {
    constexpr int kPlayer = 8, kWeight = 9;
    GameObject& floor = Floor();
    floor.SetLayer(kWeight);
    // Hangs between y 1.5 and 2.5, so both spheres have to fall through it on the way from 3 to
    // the floor.
    TriggerZone("Zone", {0, 2, 0}, {10, 1, 10}).SetLayer(kWeight);
    GameObject& ghost = Body<SphereCollider>("Ghost", {-2, 3, 0});
    ghost.SetLayer(kPlayer);
    // Stays on the default layer, which the ignored pair does not touch. It shows that the zone
    // and the floor still work for others.
    GameObject& solid = Body<SphereCollider>("Solid", {2, 3, 0});
    physics.IgnoreLayerCollision(kPlayer, kWeight);
    EXPECT_TRUE(physics.IsLayerCollisionIgnored(kWeight, kPlayer)) << "the switch works both ways round";
    Run(100);
    EXPECT_LT(ghost.GetTransform().Position().y, -5.0f) << "fell through the floor";
    EXPECT_NEAR(solid.GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"Zone enter Solid", "Solid enter Zone", "Zone exit Solid",
                                             "Solid exit Zone"}))
        << "the solid sphere fell through the zone; the ghost was never seen";

    // Switching back takes effect for bodies already overlapping.
    log.clear();
    // Puts the ghost back inside the zone with no speed and no gravity, so the one step below
    // finds it overlapping. The solid sphere adds no lines: it rests with its top at y 1, under
    // the zone.
    ghost.GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    ghost.GetTransform().SetPosition({-2, 2, 0});
    ghost.GetComponent<Rigidbody>()->SetUseGravity(false);
    physics.IgnoreLayerCollision(kPlayer, kWeight, false);
    Run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Zone enter Ghost", "Ghost enter Zone"}));
}

TEST_F(PhysicsTest, IgnoredLayerPairsFormNoPairsAndAnObjectChangingLayerTakesItsNewRules) {
    constexpr int kWaiting = 12, kZone = 10;
    TriggerZone("Area", {0, 0, 0}, {10, 3, 10}).SetLayer(kZone);
    std::vector<GameObject*> waiting;
    // Boxes 1 m wide at half-metre spacing. Even the outer two meet, sharing the plane x 0, so all
    // three pair with one another and with the area.
    for (float x : {-0.5f, 0.0f, 0.5f}) {
        waiting.push_back(&Body<BoxCollider>("Waiting", {x, 0, 0}, true));
        waiting.back()->GetComponent<BoxCollider>()->SetTrigger(true);
        waiting.back()->SetLayer(kWaiting);
    }
    Run(1);
    EXPECT_EQ(physics.PairCount(), 6u) << "three among themselves, three with the area";
    // Six pairs with two sides each give twelve lines.
    EXPECT_EQ(log.size(), 12u);

    // A layer can be ignored against itself, which parts the waiting boxes from one another. The
    // next line parts them from the area.
    physics.IgnoreLayerCollision(kWaiting, kWaiting);
    physics.IgnoreLayerCollision(kWaiting, kZone);
    log.clear();
    Run(1);
    EXPECT_EQ(physics.PairCount(), 0u);
    // Ignoring a pair that already overlaps counts as leaving, so both sides get an exit in the
    // next step.
    EXPECT_EQ(log.size(), 12u) << "every pair left: " << log.front();

    // The other two stay on the ignored layer and still do not see each other. Three new pairs
    // therefore give six lines.
    waiting[0]->SetLayer(0);
    log.clear();
    Run(1);
    EXPECT_EQ(physics.PairCount(), 3u) << "the one moved to the default layer meets the other two and the area";
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(PhysicsTest, LeavingByDisableOrDestroyIsSilentAndComingBackEntersAgain) {
    TriggerZone("Zone", {0, 0, 0}, {2, 2, 2});
    GameObject& weight = Body<SphereCollider>("Weight", {0, 0, 0}, true);
    Run(1);
    ASSERT_EQ(log.size(), 2u);
    log.clear();
    // Switching an object off drops its pairs without an exit, unlike ignoring its layer. Code
    // that waits for an exit will not get one here.
    weight.SetActive(false);
    Run(2);
    EXPECT_TRUE(log.empty()) << log.front();
    // The zone's collider is the one left; an inactive object's collider is not counted.
    EXPECT_EQ(physics.ColliderCount(), 1u);
    // The earlier overlap was forgotten, so the same resting place counts as a new meeting.
    weight.SetActive(true);
    Run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Zone enter Weight", "Weight enter Zone"}));
    log.clear();
    world.Destroy(weight);
    Run(2);
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_EQ(physics.ColliderCount(), 1u);
}

/// Destroys its own object when something enters it, like a pickup.
class Pickup final : public Behaviour {
protected:
    // Changes both objects of the pair while trigger calls are still being delivered, which the
    // physics world has to survive.
    void OnTriggerEnter(Collider& other) override {
        other.Owner().SetActive(false);
        GetWorld().Destroy(Owner());
    }
};

TEST_F(PhysicsTest, HandlersMayDisableAndDestroyWhatTheyAreToldAbout) {
    GameObject& pickup = TriggerZone("Pickup", {0, 0, 0}, {1, 1, 1});
    pickup.AddComponent<Pickup>();
    // Both spheres overlap the pickup from the start, so the two meetings fall in the same step
    // and the first handler runs before the second pair has been told.
    GameObject& a = Body<SphereCollider>("A", {0, 0, 0}, true);
    GameObject& b = Body<SphereCollider>("B", {0.2f, 0, 0}, true);
    Run(3);
    // The first pair's handler turned A off before A heard of it, and the pickup is gone before B's turn.
    EXPECT_EQ(log, (std::vector<std::string>{"Pickup enter A", "Pickup enter B"}));
    EXPECT_FALSE(a.ActiveSelf());
    // B being off shows that the pickup's handler ran a second time, after it had already asked
    // for its own destruction. Destroy is thus called twice for the same object.
    EXPECT_FALSE(b.ActiveSelf());
    EXPECT_EQ(world.Find("Pickup"), nullptr);
    EXPECT_EQ(physics.ColliderCount(), 0u);
}

TEST_F(PhysicsTest, AWaitingWeightBecomesASolidBodyWhenItsTriggerAndKinematicAreSwitchedOff) {
    Floor();
    GameObject& weight = Body<BoxCollider>("Weight", {0, 1.5f, 0}, true);
    weight.GetComponent<BoxCollider>()->SetTrigger(true);
    GameObject& player = Body<CapsuleCollider>("Player", {-3, 1.0f, 0});
    auto& body = *player.GetComponent<Rigidbody>();
    body.SetFreezeRotation(true);
    // Walks the player towards the weight until the first trigger call, for at most 100 steps. The
    // y speed is passed through, so gravity keeps acting while x is held at 3.
    for (int i = 0; i < 100 && log.empty(); ++i) {
        body.SetVelocity({3, body.Velocity().y, 0});
        world.Tick(kStep);
    }
    ASSERT_EQ(log, (std::vector<std::string>{"Weight enter Player", "Player enter Weight"}));
    EXPECT_NEAR(weight.GetTransform().Position().y, 1.5f, 1e-5f) << "kinematic: it floats where it was put";

    body.SetVelocity({0, 0, 0});
    // The player is moved away before the weight turns solid; left overlapping, the two would push
    // each other apart and spoil the fall.
    player.GetTransform().SetPosition({-3, 1.0f, 0});
    // Both switches are needed: without the trigger flag it can rest on the floor, and without the
    // kinematic flag it falls.
    weight.GetComponent<BoxCollider>()->SetTrigger(false);
    weight.GetComponent<Rigidbody>()->SetKinematic(false);
    Run(100);
    EXPECT_NEAR(weight.GetTransform().Position().y, 0.5f, 0.05f) << "dynamic: it fell onto the floor";
}

TEST_F(PhysicsTest, TheObjectsScaleSizesItsCollider) {
    GameObject& zone = TriggerZone("Zone", {0, 0, 0}, {1, 1, 1});
    // The 1 m box becomes 4 m wide and reaches x 2. The sphere at 1.6 is inside, while the one at
    // 2.4 with radius 0.1 begins at 2.3.
    zone.GetTransform().SetLocalScale({4, 1, 4});
    Body<SphereCollider>("Inside", {1.6f, 0, 0}, true).GetComponent<SphereCollider>()->SetRadius(0.1f);
    Body<SphereCollider>("Outside", {2.4f, 0, 0}, true).GetComponent<SphereCollider>()->SetRadius(0.1f);
    Run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Zone enter Inside", "Inside enter Zone"}));
    log.clear();
    // Now it reaches x 3 and takes in the outer sphere. The inner one never left, so it adds no
    // second enter.
    zone.GetTransform().SetLocalScale({6, 1, 6});
    Run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Zone enter Outside", "Outside enter Zone"}));
}

TEST_F(PhysicsTest, OverlapBoxFindsCollidersOnTheMaskedLayersInJoinOrder) {
    Floor();
    GameObject& weightA = Body<SphereCollider>("A", {0, 1, 0}, true);
    GameObject& other = Body<SphereCollider>("Other layer", {0.5f, 1, 0}, true);
    GameObject& weightB = Body<BoxCollider>("B", {-0.5f, 1, 0}, true);
    Body<SphereCollider>("Far", {6, 1, 0}, true);
    weightA.SetLayer(3);
    weightB.SetLayer(3);
    other.SetLayer(4);
    Run(1);
    // The second argument is half the box's size: around y 0.8 it spans -0.2 to 1.8 and so reaches
    // the floor's top at 0, as the unmasked query below requires. The mask has one bit per layer,
    // here the bit for layer 3.
    std::vector<Collider*> found = physics.OverlapBox({0, 0.8f, 0}, {2, 1, 2}, glm::quat(1, 0, 0, 0), 1u << 3);
    ASSERT_EQ(found.size(), 2u);
    // A was created before B, and the sphere between them is filtered out by its layer.
    EXPECT_EQ(&found[0]->Owner(), &weightA);
    EXPECT_EQ(&found[1]->Owner(), &weightB);
    // A, B, the sphere on the other layer and the floor. The far sphere starts at x 5.5, well
    // outside the box's edge at x 2.
    EXPECT_EQ(physics.OverlapBox({0, 0.8f, 0}, {2, 1, 2}).size(), 4u) << "all layers: the floor too";
}

TEST_F(PhysicsTest, CollidersUnderAMovedTurnedOrScaledParentFollowItAtTheNextStep) {
    struct Case {
        const char* what;
        // Lambdas that capture nothing convert to a plain function pointer, so each row can carry
        // its own change.
        void (*change)(Transform& root, Transform& parent);
        glm::vec3 first, second; ///< where the two children's colliders end up
    };
    // The children start at x 2 and -2. A quarter turn about y takes (2, 0, 0) to (0, 0, -2), and
    // doubling the scale takes it to (4, 0, 0).
    const Case cases[] = {
        {"the parent moves", [](Transform&, Transform& p) { p.SetLocalPosition({0, 0, 5}); }, {2, 0, 5}, {-2, 0, 5}},
        {"the parent turns a quarter about y",
         [](Transform&, Transform& p) { p.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))); },
         {0, 0, -2}, {0, 0, 2}},
        {"the parent grows twice as big", [](Transform&, Transform& p) { p.SetLocalScale(glm::vec3(2)); }, {4, 0, 0},
         {-4, 0, 0}},
        {"the grandparent moves", [](Transform& r, Transform&) { r.SetLocalPosition({0, 0, -6}); }, {2, 0, -6},
         {-2, 0, -6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World scene;
        PhysicsWorld scenePhysics(scene);
        GameObject& root = scene.CreateObject("Root");
        GameObject& parent = scene.CreateObject("Parent");
        parent.GetTransform().SetParent(&root.GetTransform());
        GameObject* children[2] = {&scene.CreateObject("First"), &scene.CreateObject("Second")};
        for (int i = 0; i < 2; ++i) {
            children[i]->GetTransform().SetParent(&parent.GetTransform());
            children[i]->GetTransform().SetLocalPosition({i == 0 ? 2.0f : -2.0f, 0, 0});
            children[i]->AddComponent<SphereCollider>().SetRadius(0.25f);
            children[i]->AddComponent<Rigidbody>().SetKinematic(true);
        }
        // The first tick lets physics take in the starting poses. The change after it touches an
        // ancestor only, never the children's own local values, so the second tick has to notice
        // it through the parent chain.
        scene.Tick(kStep);
        c.change(root.GetTransform(), parent.GetTransform());
        scene.Tick(kStep);
        for (int i = 0; i < 2; ++i) {
            // A tiny box at the expected place finds the collider only if it has really moved
            // there, and a count of one rules out the other child.
            const std::vector<Collider*> found = scenePhysics.OverlapBox(i == 0 ? c.first : c.second, glm::vec3(0.1f));
            ASSERT_EQ(found.size(), 1u) << children[i]->Name();
            EXPECT_EQ(&found[0]->Owner(), children[i]);
        }
    }
}

TEST(PhysicsComponents, TemplatesBuildCollidersAndBodiesAndBadValuesNameTheKey) {
    World world;
    PhysicsWorld physics(world);
    // The type names in the templates are looked up in this registry, so it has to be filled
    // before anything is instantiated.
    RegisterPhysicsComponents(world.Registry());
    Result<ObjectTemplate> good = ObjectTemplate::Parse(R"({"objects": [{"name": "Weight", "components": [
        {"type": "BoxCollider", "size": [1, 2, 3], "center": [0, 1, 0], "isTrigger": true},
        {"type": "Rigidbody", "mass": 40, "drag": 1, "angularDrag": 0.2, "isKinematic": true}]}]})",
                                                        "weight.json");
    ASSERT_TRUE(good) << good.ErrorMessage();
    ASSERT_TRUE(good->InstantiateAll(world));
    const GameObject& weight = *world.Find("Weight");
    EXPECT_EQ(weight.GetComponent<BoxCollider>()->Size(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(weight.GetComponent<BoxCollider>()->IsTrigger());
    EXPECT_FLOAT_EQ(weight.GetComponent<Rigidbody>()->Mass(), 40.0f);
    EXPECT_TRUE(weight.GetComponent<Rigidbody>()->IsKinematic());
    // The weight has a collider and a rigid body, and the body does not add to this count.
    EXPECT_EQ(physics.ColliderCount(), 1u);

    struct Bad {
        const char* component;
        const char* expected;
    };
    // Each message must contain the key as written in the template, so the misspelt "hieght" is
    // expected back in that spelling.
    for (const Bad& bad : {Bad{R"({"type": "BoxCollider", "size": [1, -1, 1]})", "size"},
                           {R"({"type": "SphereCollider", "radius": "big"})", "radius"},
                           {R"({"type": "CapsuleCollider", "hieght": 2})", "hieght"},
                           {R"({"type": "Rigidbody", "mass": 0})", "mass"}}) {
        // An empty string means the component loaded, which is the failure here.
        const std::string error = test::LoadErrorOfComponent(world, bad.component);
        ASSERT_FALSE(error.empty()) << bad.component;
        EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(bad.expected), std::string::npos) << error;
    }
}

} // namespace
} // namespace hh
