#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "app/BotSteering.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Colliders.h"
#include "engine/render/SceneCamera.h"

namespace hh::app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpeed = 6.0f;

/// A 20 m floor with a 10 m wall across its middle; a walker that goes where the stick points, as the player does
/// with no camera (stick x along world x, stick y along world z).
class BotSteeringTest : public ::testing::Test {
protected:
    BotSteeringTest() {
        Box({0, -0.5f, 0}, {20, 1, 20});
        Box({0, 1, 0}, {10, 2, 1});
        EXPECT_TRUE(navigation.Bake());
    }

    void Box(glm::vec3 at, glm::vec3 size) {
        GameObject& box = world.CreateObject("Box");
        box.GetTransform().SetPosition(at);
        box.AddComponent<BoxCollider>().SetSize(size);
    }

    static bool InsideWall(const glm::vec3& p) { return std::abs(p.x) < 5.3f && std::abs(p.z) < 0.8f; }

    /// Walks by the bot's stick for up to `seconds`; the game time it arrived, or a negative one.
    float Walk(glm::vec3& at, const glm::vec3& goal, float seconds) {
        for (float now = 0.0f; now < seconds; now += kFrame) {
            const glm::vec2 stick = steering.Steer(navigation.Mesh(), nullptr, at, goal, 0.3f, now);
            if (stick == glm::vec2(0.0f))
                return now;
            // Like a character controller, it slides along a wall it runs into.
            const glm::vec3 step = glm::vec3(stick.x, 0.0f, stick.y) * kSpeed * kFrame;
            for (const glm::vec3 tried : {step, glm::vec3(step.x, 0, 0), glm::vec3(0, 0, step.z)})
                if (!InsideWall(at + tried)) {
                    at += tried;
                    break;
                }
        }
        return -1.0f;
    }

    World world;
    Navigation navigation{world};
    BotSteering steering{1};
};

TEST_F(BotSteeringTest, WalksRoundAWallToItsGoal) {
    glm::vec3 at(0, 0, -4);
    const float arrived = Walk(at, {0, 0, 4}, 20.0f);
    EXPECT_GT(arrived, 0.0f) << "stopped at " << at.x << ", " << at.z;
    EXPECT_LT(arrived, 4.0f) << "the way round is about 15 m, 2.5 s at 6 m/s";
}

TEST_F(BotSteeringTest, TheStickWalksTheWantedWayAsTheCameraSeesIt) {
    // The player turns a stick into a ground direction as seen from the camera: right on the screen and away from
    // it. Whatever way the camera looks, the bot's stick must come back out as the direction it wanted.
    GameObject& rig = world.CreateObject("Camera");
    const SceneCamera& camera = rig.AddComponent<SceneCamera>();
    const glm::vec3 player(2, 0, 3);
    for (const glm::vec3 cameraAt : {glm::vec3(2, 8, -5), glm::vec3(10, 8, 3), glm::vec3(-3, 6, 9)}) {
        rig.GetTransform().SetPosition(cameraAt);
        glm::vec3 forward = player - cameraAt;
        forward.y = 0.0f;
        forward = glm::normalize(forward);
        const glm::vec3 right = glm::cross(forward, glm::vec3(0, 1, 0));
        for (const glm::vec3 wanted : {glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), glm::normalize(glm::vec3(1, 0, 1))}) {
            const glm::vec2 stick = BotSteering::StickFor(wanted, &camera, player);
            const glm::vec3 walked = glm::normalize(right * stick.x + forward * stick.y);
            EXPECT_NEAR(glm::distance(walked, wanted), 0.0f, 1e-4f);
        }
    }
}

} // namespace
} // namespace hh::app
