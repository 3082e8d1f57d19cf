// What a weight asks of its body while the game runs: a mass from its record, drag that slows but never freezes,
// sleep while it rests and waking when anything disturbs it.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/PhysicsScene.h"

namespace hh {
namespace {

// Sits on the trigger zone itself, so each line names the other object that came or went. Lines
// stay in arrival order, which lets a test compare the whole list and catch a repeated or extra
// event.
class ExitLog final : public Behaviour {
public:
    std::vector<std::string> lines;

protected:
    void OnTriggerEnter(Collider& other) override { lines.push_back("enter " + other.Owner().Name()); }
    void OnTriggerExit(Collider& other) override { lines.push_back("exit " + other.Owner().Name()); }
};

class RigidbodyRuntimeTest : public test::PhysicsScene {
protected:

    // The world owns the object; the returned reference must not be used once that object is
    // destroyed. The position is set before the collider and body are added.
    Rigidbody& Box(const std::string& name, glm::vec3 at) {
        GameObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition(at);
        object.AddComponent<BoxCollider>();
        return object.AddComponent<Rigidbody>();
    }

    /// Steps until the body sleeps, at most `limit` steps; the steps it took, or -1.
    int StepsToSleep(const Rigidbody& body, int limit = 500) {
        // Sleep is tested before each step, so a body already asleep gives 0 and the world does
        // not advance. One that falls asleep during the very last step still gives -1.
        for (int i = 0; i < limit; ++i) {
            if (body.IsSleeping())
                return i;
            Run(1);
        }
        return -1;
    }
};

TEST_F(RigidbodyRuntimeTest, AMassSetWhileWaitingIsTheMassTheDraggedBodyMovesWith) {
    for (const float mass : {2.0f, 100.0f, 25600.0f, 1.0e8f}) {
        Rigidbody& body = Box(fmt::format("Weight {}", mass), {0, 5, 0});
        // The mass is set while the body is kinematic, so it has to be kept and take effect when
        // the body turns dynamic.
        body.SetKinematic(true);
        body.SetMass(mass);
        body.SetUseGravity(false);
        Run(1);
        body.SetKinematic(false);
        // An impulse changes speed by impulse / mass, so 3 * mass gives 3 m/s at any mass. A body
        // that had kept some other mass would show another speed.
        body.AddForce({mass * 3.0f, 0, 0}, ForceMode::Impulse);
        EXPECT_NEAR(body.Velocity().x, 3.0f, 0.01f) << "an impulse of 3 m/s worth at mass " << mass;
        Run(5);
        // Velocity is kept here, not momentum: holding momentum while doubling the mass would drop
        // 3 m/s to 1.5.
        body.SetMass(mass * 2.0f);
        EXPECT_NEAR(body.Velocity().x, 3.0f, 0.01f) << "a new mass keeps the motion: mass " << mass;
        // With the doubled mass this adds 1 m/s, from 3 to 4. Had the old mass stayed in use it
        // would add 2 and read 5.
        body.AddForce({mass * 2.0f, 0, 0}, ForceMode::Impulse);
        EXPECT_NEAR(body.Velocity().x, 4.0f, 0.01f) << "and is the new mass: mass " << mass;
        // Every pass puts its box at the same point, so the old one goes, with a step run, before
        // the next is made.
        world.Destroy(body.Owner());
        Run(1);
    }
}

TEST_F(RigidbodyRuntimeTest, AWeightHiddenWhileDraggedAndShownAgainWaitsStillAndIsPickedUpAtRest) {
    Floor();
    Rigidbody& body = Box("Weight", {0, 0.5f, 0});
    // Motion and spin are given on purpose, so that the zero checks at the end would catch any of
    // it surviving the hiding and the wait.
    body.SetVelocity({8, 0, 0});
    body.SetAngularVelocity({0, 3, 0});
    Run(2);
    body.Owner().SetActive(false); // delivered: hidden in the pool
    Run(2);
    body.Owner().SetActive(true); // shown again as a waiting weight
    body.SetKinematic(true);
    body.Owner().GetComponent<BoxCollider>()->SetTrigger(true);
    body.GetTransform().SetPosition({0, 1, 0});
    // Each turn is 0.1 rad per step of 0.02 s, about 5 rad/s. If the body took its spin from these
    // moves, it would carry that into the pickup.
    for (int i = 0; i < 20; ++i) { // it turns while it waits
        body.GetTransform().SetRotation(glm::angleAxis(0.1f * static_cast<float>(i), glm::vec3(0, 1, 0)));
        Run(1);
    }
    EXPECT_EQ(body.GetTransform().Position(), glm::vec3(0, 1, 0)) << "kinematic: it stays where it was put";

    // The box turns solid again before the body turns dynamic, so the floor can stop its fall from
    // y = 1 to 0.5.
    body.Owner().GetComponent<BoxCollider>()->SetTrigger(false);
    body.SetKinematic(false);
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f)) << "picked up, it starts at rest";
    EXPECT_EQ(body.AngularVelocity(), glm::vec3(0.0f)) << "and does not spin with its waiting turn";
    Run(50);
    EXPECT_NEAR(body.GetTransform().Position().x, 0.0f, 0.05f) << "it only fell";
    EXPECT_NEAR(body.GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyRuntimeTest, AMassThatIsNoNumberMovesAsALightBodyNeverANaN) {
    // NaN needs its own case because every ordered comparison with it is false, so a plain "mass
    // <= 0" test would let it through.
    for (const float mass : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        Floor();
        Rigidbody& body = Box("Weight", {0, 2, 0});
        body.SetMass(mass);
        Run(100);
        const glm::vec3 at = body.GetTransform().Position();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) << "mass " << mass;
        EXPECT_NEAR(at.y, 0.5f, 0.05f) << "it still falls onto the floor: mass " << mass;
        world.Destroy(body.Owner());
        world.Destroy(*world.Find("Floor"));
        Run(1);
    }
}

TEST_F(RigidbodyRuntimeTest, DragIsTheRateSpeedDecaysAtSoOneSlowsAndNeverFreezes) {
    for (const float drag : {0.0f, 1.0f, 3.0f}) {
        Rigidbody& body = Box(fmt::format("Drag {}", drag), {0, 50, 0});
        body.SetUseGravity(false);
        body.SetLinearDamping(drag);
        body.SetVelocity({10, 0, 0});
        Run(50);
        // Speed follows 10 * e^(-drag * t). Fifty steps make one second, so drags 0, 1 and 3 leave
        // about 10, 3.68 and 0.5 m/s; the tolerance leaves room for damping applied step by step.
        EXPECT_NEAR(body.Velocity().x, 10.0f * std::exp(-drag), 0.15f) << "after one second, drag " << drag;
        world.Destroy(body.Owner());
        Run(1);
    }
}

TEST_F(RigidbodyRuntimeTest, ARestingBodySleepsAndAPushWakesIt) {
    Floor();
    Rigidbody& body = Box("Weight", {0, 1, 0});
    const int steps = StepsToSleep(body);
    ASSERT_GE(steps, 0) << "it came to rest on the floor and fell asleep";
    EXPECT_LT(steps, 200) << "within four seconds";
    const glm::vec3 rest = body.GetTransform().Position();
    Run(20);
    EXPECT_TRUE(body.IsSleeping());
    // Exact equality is meant: a sleeping body must not drift even by a rounding error.
    EXPECT_EQ(body.GetTransform().Position(), rest);

    body.AddForce({0, 0, 5}, ForceMode::Impulse);
    // Checked before any step runs, so the wake has to come from AddForce itself.
    EXPECT_FALSE(body.IsSleeping()) << "a push wakes it at once";
    Run(10);
    EXPECT_GT(body.GetTransform().Position().z, rest.z + 0.3f);

    ASSERT_GE(StepsToSleep(body), 0);
    // This goes through the transform, not the body, so the sleep state is read only after a step
    // has had the chance to notice the move.
    body.GetTransform().SetPosition({3, 2, 0});
    Run(1);
    EXPECT_FALSE(body.IsSleeping()) << "moved by game code, it wakes and falls";
    Run(100);
    EXPECT_NEAR(body.GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyRuntimeTest, ASleepingBodyFallsWhenWhatItRestsOnGoesOrMoves) {
    GameObject& floor = Floor();
    GameObject& shelf = world.CreateObject("Shelf");
    shelf.GetTransform().SetPosition({0, 2.5f, 0});
    shelf.AddComponent<BoxCollider>().SetSize({2, 1, 2});
    // The shelf is 1 high around y = 2.5, so its top is at 3 and this box starts just touching it.
    // The other box stands at x = 5, clear of the shelf, which ends at x = 1.
    Rigidbody& onShelf = Box("On shelf", {0, 3.5f, 0});
    Rigidbody& onFloor = Box("On floor", {5, 0.6f, 0});
    ASSERT_GE(StepsToSleep(onShelf), 0);
    ASSERT_GE(StepsToSleep(onFloor), 0);

    world.Destroy(shelf);
    Run(100);
    EXPECT_NEAR(onShelf.GetTransform().Position().y, 0.5f, 0.05f) << "the shelf went: it fell to the floor";

    // It must be asleep again here, or the sinking floor would not be what wakes it.
    ASSERT_GE(StepsToSleep(onFloor), 0);
    // The box rested at 0.5 with the floor's top at 0; with the top now at -2 it comes to rest at
    // -1.5.
    floor.GetTransform().SetPosition({0, -2.5f, 0});
    Run(100);
    EXPECT_NEAR(onFloor.GetTransform().Position().y, -1.5f, 0.05f) << "the floor sank: it followed";
}

TEST_F(RigidbodyRuntimeTest, ASleepingBodyStaysInsideItsTriggerAndLeavesItOnceWoken) {
    Floor();
    GameObject& zone = world.CreateObject("Zone");
    zone.GetTransform().SetPosition({0, 1, 0});
    auto& box = zone.AddComponent<BoxCollider>();
    // The zone covers y from 0 to 2 and x from -1.5 to 1.5, so the resting box lies wholly inside
    // it.
    box.SetSize({3, 2, 3});
    box.SetTrigger(true);
    ExitLog& log = zone.AddComponent<ExitLog>();
    Rigidbody& body = Box("Weight", {0, 0.6f, 0});
    ASSERT_GE(StepsToSleep(body), 0);
    Run(50);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"enter Weight"})) << "asleep inside: no exit";

    // The box must travel about 2 m to get clear: 1.5 to the zone's edge plus half its own width.
    body.SetVelocity({8, 0, 0});
    Run(50);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"enter Weight", "exit Weight"}));
}

} // namespace
} // namespace hh
