/*
 * Walks a character controller through a small physics scene and checks where it ends up. A test
 * sets a velocity on the Walker, each tick turns that into one Move call, and the result is read
 * back from the object's transform. Whether the controller is grounded feeds into the next motion,
 * so characters are usually given time to settle before anything is measured.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace hh {
namespace {

/// Walks its controller the way a player does: a velocity on the ground, a fall of 20 m/s off it.
class Walker final : public Behaviour {
public:
    // In metres per second. Its y part is replaced while the controller is off the ground.
    glm::vec3 velocity{0.0f};
    // When false, no Move call is made at all, which is a different case from moving by zero.
    bool walking = true;
    std::vector<std::string> triggers;

protected:
    void Update() override {
        if (!walking)
            return;
        // Dereferenced without a check, so the owner needs its controller before the first tick;
        // Character adds it ahead of the Walker.
        auto& controller = *Owner().GetComponent<CharacterController>();
        const float dt = Time().DeltaTime();
        glm::vec3 motion = velocity * dt;
        // Falling replaces only the vertical part, so the character keeps its sideways speed in
        // the air. The fall is constant rather than accelerating: a third of a metre per frame at
        // 60 fps.
        if (!controller.IsGrounded())
            motion.y = -20.0f * dt;
        controller.Move(motion);
    }
    void OnTriggerEnter(Collider& other) override { triggers.push_back("enter " + other.Owner().Name()); }
    void OnTriggerExit(Collider& other) override { triggers.push_back("exit " + other.Owner().Name()); }
};

class CharacterControllerTest : public ::testing::Test {
protected:
    CharacterControllerTest() {
        GameObject& floor = world.CreateObject("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({40, 1, 40});
    }

    // A centre at half the height puts the capsule's bottom at the object's origin, so a standing
    // character reads y 0.
    Walker& Character(glm::vec3 at) {
        GameObject& character = world.CreateObject("Character");
        character.GetTransform().SetPosition(at);
        auto& controller = character.AddComponent<CharacterController>();
        controller.SetRadius(0.4f);
        controller.SetHeight(1.8f);
        controller.SetCentre({0, 0.9f, 0});
        return character.AddComponent<Walker>();
    }

    void Run(float seconds, float frameRate) {
        // Adding a half rounds to the nearest frame, so a product that lands just under a whole
        // number does not lose one. For 0.1 s at 144 fps, 14.4 becomes 14 frames.
        const int frames = static_cast<int>(seconds * frameRate + 0.5f);
        for (int i = 0; i < frames; ++i)
            world.Tick(1.0f / frameRate);
    }

    static glm::vec3 At(const Walker& walker) { return walker.GetTransform().Position(); }

    // Both members exist before the constructor body runs, so the floor is added to a world that
    // already has physics.
    World world;
    PhysicsWorld physics{world};
};

TEST_F(CharacterControllerTest, WalksAtTheAskedSpeedWhateverTheFrameRate) {
    for (float frameRate : {30.0f, 50.0f, 60.0f, 144.0f}) {
        Walker& walker = Character({0, 0, 0});
        Run(0.5f, frameRate); // settle on the floor
        ASSERT_TRUE(walker.Owner().GetComponent<CharacterController>()->IsGrounded()) << frameRate;
        const glm::vec3 start = At(walker);
        walker.velocity = {3, 0, 0};
        Run(2.0f, frameRate);
        // 3 m/s for 2 s is 6 m at each rate, in 60 steps of 0.1 m at 30 fps or 288 shorter ones at
        // 144 fps.
        EXPECT_NEAR(At(walker).x - start.x, 6.0f, 0.15f) << frameRate << " fps";
        EXPECT_NEAR(At(walker).y, 0.0f, 0.03f) << frameRate << " fps: it stays on the floor";
        EXPECT_NEAR(At(walker).z, 0.0f, 1e-3f);
        // The next rate's character starts at the same spot, so this one has to be out of the
        // world first.
        world.Destroy(walker.Owner());
        Run(0.1f, frameRate);
    }
}

TEST_F(CharacterControllerTest, AFrameWithoutMoveStandsStill) {
    Walker& walker = Character({0, 0, 0});
    walker.velocity = {0, 0, 4};
    Run(1.0f, 60.0f);
    walker.walking = false;
    Run(0.1f, 60.0f); // the last move is carried out
    const glm::vec3 stopped = At(walker);
    Run(1.0f, 60.0f);
    EXPECT_NEAR(glm::distance(At(walker), stopped), 0.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, FallsOntoTheGroundAndSlidesAlongWalls) {
    Walker& walker = Character({0, 3, 0});
    // Six frames at 20 m/s drop it 2 of its 3 m, so it is still in the air. The remaining metre
    // takes three more frames, well within the next half second.
    Run(0.1f, 60.0f);
    EXPECT_FALSE(walker.Owner().GetComponent<CharacterController>()->IsGrounded());
    Run(0.5f, 60.0f);
    EXPECT_TRUE(walker.Owner().GetComponent<CharacterController>()->IsGrounded());
    EXPECT_NEAR(At(walker).y, 0.0f, 0.03f);

    GameObject& wall = world.CreateObject("Wall");
    // The wall is 1 m deep, so its near face is at z 1.5, and the capsule's radius of 0.4 holds
    // the centre at 1.1. The x speed of 2 m/s should survive the contact and give 4 m in 2 s.
    wall.GetTransform().SetPosition({0, 1, 2});
    wall.AddComponent<BoxCollider>().SetSize({20, 2, 1});
    walker.velocity = {2, 0, 2}; // into the wall at 45°
    Run(2.0f, 60.0f);
    EXPECT_NEAR(At(walker).z, 1.5f - 0.4f, 0.05f) << "stopped by the wall's face";
    EXPECT_NEAR(At(walker).x, 4.0f, 0.2f) << "and slid along it";
}

TEST_F(CharacterControllerTest, PushesDynamicBodiesAndEntersTriggers) {
    Walker& walker = Character({0, 0, 0});
    GameObject& crate = world.CreateObject("Crate");
    crate.GetTransform().SetPosition({2, 0.5f, 0});
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>().SetMass(5);
    GameObject& zone = world.CreateObject("Zone");
    zone.GetTransform().SetPosition({-3, 1, 0});
    auto& box = zone.AddComponent<BoxCollider>();
    box.SetSize({2, 2, 2});
    box.SetTrigger(true);

    walker.velocity = {2, 0, 0};
    Run(2.0f, 60.0f);
    EXPECT_GT(crate.GetTransform().Position().x, 3.5f) << "pushed ahead";
    // Two seconds at 4 m/s lead back about 8 m, from near x 4 to near x -4. The zone covers x -4
    // to -2, so the capsule still overlaps its far edge: an enter is expected, and no exit.
    walker.velocity = {-4, 0, 0};
    Run(2.0f, 60.0f);
    EXPECT_EQ(walker.triggers, (std::vector<std::string>{"enter Zone"}));
}

TEST_F(CharacterControllerTest, WalkingIntoASleepingBodyWakesAndPushesIt) {
    GameObject& crate = world.CreateObject("Crate");
    crate.GetTransform().SetPosition({3, 0.5f, 0});
    crate.AddComponent<BoxCollider>();
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    body.SetMass(5);
    Walker& walker = Character({0, 0, 0});
    walker.velocity = {0, 0, 0};
    Run(4.0f, 60.0f);
    ASSERT_TRUE(body.IsSleeping()) << "it rested long enough to sleep";
    // Only the walker changes here. The crate is left alone, so contact with the character has to
    // be what wakes it.
    walker.velocity = {2, 0, 0};
    Run(3.0f, 60.0f);
    EXPECT_GT(crate.GetTransform().Position().x, 4.5f) << "woken and pushed ahead";
}

} // namespace
} // namespace hh
