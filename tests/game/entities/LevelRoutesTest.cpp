// The shipped level's main routes walked by the player's capsule in the real physics: nothing placed on the map
// wedges a player, the smallest or the fully grown one, on the way from the start to the finish, the spawner lane,
// the cross path, each zone and the workout zone's south side.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/common/Constant.h"
#include "game/flow/GameFrameworkSetup.h"
#include "support/CurrentGame.h"

namespace hh::game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
/// The player's walking speed (the character table's BaseMoveSpeed).
constexpr float kSpeed = 6.0f;

struct Route {
    const char* name;
    std::vector<glm::vec2> waypoints; ///< x, z on the ground, from the start point on
};

class LevelRoutes : public ::testing::TestWithParam<float> {
protected:
    void SetUp() override {
        GameFrameworkSetup::NameLayers(world.Layers());
        current.context.layers = Constant::Layer::Resolve(world.Layers());
        GameFrameworkSetup::SetUpCollisionMatrix(physics);
        ASSERT_TRUE(GameFrameworkSetup::RegisterComponents(world.Registry(), HH_TEST_ASSETS));
        auto level = ObjectTemplate::Load(std::filesystem::path(HH_TEST_ASSETS) / "GameMain/Entities/Level/Level.json");
        ASSERT_TRUE(level) << level.ErrorMessage();
        ASSERT_TRUE(level->Instantiate(world));
    }

    /// A capsule as the player's, grown to `scale`, standing at the start point.
    CharacterController& Walker(float scale) {
        GameObject& walker = world.CreateObject("Walker");
        walker.SetLayer(world.Layers().NameToLayer("Player"));
        walker.GetTransform().SetPosition({0.0f, 0.0f, -4.5f});
        walker.GetTransform().SetLocalScale(glm::vec3(scale));
        CharacterController& capsule = walker.AddComponent<CharacterController>();
        capsule.SetRadius(0.45f);
        capsule.SetHeight(1.9f);
        capsule.SetCentre({0.0f, 0.95f, 0.0f});
        world.Tick(kFrame);
        return capsule;
    }

    World world;
    PhysicsWorld physics{world};
    hh::test::CurrentGame current;
};

TEST_P(LevelRoutes, ThePlayersCapsuleWalksEveryMainRouteWithoutBeingWedged) {
    const float scale = GetParam();
    const Route routes[] = {
        {"the spine to the foot of the stands and back past the start",
         {{0.0f, 10.0f}, {0.0f, 22.0f}, {0.0f, -13.0f}, {0.0f, -4.5f}}},
        {"the cross path end to end", {{0.0f, -8.5f}, {-12.0f, -8.5f}, {12.0f, -8.5f}, {0.0f, -8.5f}, {0.0f, -4.5f}}},
        {"to the battery and back", {{0.0f, -1.0f}, {-13.0f, -1.0f}, {0.0f, -1.0f}, {0.0f, -4.5f}}},
        {"to the next-level zone and back", {{0.0f, -1.0f}, {13.0f, -1.0f}, {0.0f, -1.0f}, {0.0f, -4.5f}}},
        {"to both workout zones", {{0.0f, -8.5f}, {10.0f, -9.5f}, {-10.0f, -9.5f}, {0.0f, -8.5f}, {0.0f, -4.5f}}},
        {"along the south fence and in onto the workout zone from the south",
         {{0.0f, -8.5f}, {0.0f, -14.0f}, {10.0f, -14.0f}, {10.0f, -9.5f}, {0.0f, -8.5f}, {0.0f, -4.5f}}},
    };
    CharacterController& walker = Walker(scale);
    Transform& at = walker.Owner().GetTransform();
    for (const Route& route : routes) {
        for (const glm::vec2& target : route.waypoints) {
            const auto flat = [&at] { return glm::vec2(at.Position().x, at.Position().z); };
            // Straight there at walking speed, with a second to spare for sliding round a corner.
            const float allowed = glm::distance(flat(), target) / kSpeed + 1.0f;
            float walked = 0.0f;
            while (glm::distance(flat(), target) > 0.2f && walked < allowed) {
                const glm::vec2 step = target - flat();
                const float length = std::min(glm::length(step), kSpeed * kFrame);
                const glm::vec2 motion = glm::normalize(step) * length;
                walker.Move({motion.x, 0.0f, motion.y});
                world.Tick(kFrame);
                walked += kFrame;
            }
            ASSERT_LE(glm::distance(flat(), target), 0.2f)
                << route.name << ": a player of scale " << scale << " stuck at (" << at.Position().x << ", "
                << at.Position().z << ") on the way to (" << target.x << ", " << target.y << ")";
        }
    }
}

// The smallest player and the largest one (growth stops at Player::MaxGrowthStrength).
INSTANTIATE_TEST_SUITE_P(Sizes, LevelRoutes, ::testing::Values(1.0f, 2.5f));

} // namespace
} // namespace hh::game
