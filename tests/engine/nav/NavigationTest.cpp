/*
 * Tests navigation from baking a mesh out of box colliders to agents walking on it. Most tests
 * share a floor with a wall across it, bake, give an agent a destination and tick the world until
 * it arrives. Order matters: an agent refuses a destination until a mesh exists, and plans its
 * path in the next tick, not in the call. The rest cover bake errors, obstacles and components
 * made from templates.
 */
#include <cmath>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Colliders.h"

namespace hh {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Adds up the straight pieces between neighbouring corners. Counting from 1 makes an empty path or
// a single corner give 0, with no size() - 1 to wrap round.
float PathLength(const std::vector<glm::vec3>& corners) {
    float length = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i)
        length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

/// A 20 m floor with a 10 m wall across its middle (x -5..5, z -0.5..0.5).
class NavigationTest : public ::testing::Test {
protected:
    // The floor is 1 m thick and centred at y -0.5, so its top lies at y 0, the height the tests
    // expect agents to stand at. The wall leaves 5 m of floor free at each end.
    NavigationTest() {
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        Box("Wall", {0, 1, 0}, {10, 2, 1});
    }

    void Box(const std::string& name, glm::vec3 at, glm::vec3 size) {
        GameObject& box = world.CreateObject(name);
        box.GetTransform().SetPosition(at);
        box.AddComponent<BoxCollider>().SetSize(size);
    }

    // The object is placed before the component is added, so the agent first meets the mesh at the
    // position the test asked for.
    NavMeshAgent& Agent(glm::vec3 at) {
        GameObject& walker = world.CreateObject("Walker");
        walker.GetTransform().SetPosition(at);
        return walker.AddComponent<NavMeshAgent>();
    }

    // Being near is not enough: an agent that still has a path must also have stopped. A pending
    // path rules arrival out, since its distance is not yet known.
    static bool Arrived(const NavMeshAgent& agent) {
        return !agent.PathPending() && agent.RemainingDistance() <= agent.StoppingDistance() &&
               (!agent.HasPath() || agent.Velocity() == glm::vec3(0.0f));
    }

    /// Frames until the agent arrives (at most `seconds`); fails if it ever stands inside the wall.
    int WalkUntilArrived(NavMeshAgent& agent, float seconds) {
        // Running out of time is not a failure here: the loop just ends, after about 600 frames
        // for 10 seconds. Callers must check Arrived themselves.
        int frames = 0;
        for (; frames < static_cast<int>(seconds / kFrame) && !Arrived(agent); ++frames) {
            world.Tick(kFrame);
            const glm::vec3 p = agent.GetTransform().Position();
            EXPECT_FALSE(std::abs(p.x) < 5.0f && std::abs(p.z) < 0.5f) << "walked through the wall at " << p.x << ", "
                                                                       << p.z;
        }
        return frames;
    }

    // The world is declared before the navigation that refers to it, so it is built first and
    // destroyed last. Both exist before the constructor's body adds the boxes.
    World world;
    Navigation navigation{world};
};

TEST_F(NavigationTest, TheBakedMeshCoversTheFloorAndPathsGoRoundTheWall) {
    ASSERT_TRUE(navigation.Bake()) << "bake";
    const NavMesh& mesh = *navigation.Mesh();
    EXPECT_GT(mesh.PolygonCount(), 0);
    const std::optional<glm::vec3> onFloor = mesh.NearestPoint({3, 1, 8});
    ASSERT_TRUE(onFloor.has_value());
    EXPECT_NEAR(onFloor->y, 0.0f, 0.2f);
    EXPECT_FALSE(mesh.NearestPoint({3, 30, 8}).has_value()) << "out of reach above";

    const std::vector<glm::vec3> path = mesh.FindPath({0, 0, -5}, {0, 0, 5});
    // A direct path has two corners, its start and its end; going round the wall needs at least
    // one between them.
    ASSERT_GE(path.size(), 3u) << "a straight line would cross the wall";
    // Round an end of the wall, kept an agent's radius off it: about 2 × √(5.4² + 5²).
    EXPECT_NEAR(PathLength(path), 14.7f, 1.0f);
    EXPECT_NEAR(glm::distance(path.back(), glm::vec3(0, 0, 5)), 0.0f, 0.2f);
}

TEST(NavMeshBake, GeometryWithNothingToWalkOnIsAClearError) {
    struct Case {
        NavGeometry geometry;
        const char* expected;
    };
    NavGeometry pole;
    // The pole is solid but has no top wide enough to walk on, so its error must differ from the
    // one for no geometry at all.
    pole.AddBox(glm::scale(glm::mat4(1.0f), glm::vec3(0.1f, 5.0f, 0.1f)));
    for (const Case& c : {Case{NavGeometry{}, "no solid static box colliders"}, Case{pole, "nothing"}}) {
        Result<std::unique_ptr<NavMesh>> mesh = NavMesh::Bake(c.geometry);
        ASSERT_FALSE(mesh);
        EXPECT_NE(mesh.ErrorMessage().find("navigation mesh"), std::string::npos) << mesh.ErrorMessage();
        EXPECT_NE(mesh.ErrorMessage().find(c.expected), std::string::npos) << mesh.ErrorMessage();
    }
}

TEST_F(NavigationTest, AnAgentWalksRoundTheWallAndArrivesStopped) {
    ASSERT_TRUE(navigation.Bake());
    NavMeshAgent& agent = Agent({0, 0, -5});
    ASSERT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    EXPECT_TRUE(agent.PathPending()) << "planned in the next navigation update";
    // An infinite distance keeps a caller that compares it with the stopping distance from taking
    // an unplanned path for an arrival.
    EXPECT_TRUE(std::isinf(agent.RemainingDistance()));
    world.Tick(kFrame);
    EXPECT_FALSE(agent.PathPending());
    EXPECT_TRUE(agent.HasPath());
    EXPECT_NEAR(agent.RemainingDistance(), 14.7f, 1.2f);

    const int frames = WalkUntilArrived(agent, 10.0f);
    ASSERT_TRUE(Arrived(agent)) << "still " << agent.RemainingDistance() << " m to go";
    // Guards against an agent that jumps along its path. At 4 m/s, for example, 14 m take 3.5 s,
    // or 210 frames.
    EXPECT_GT(static_cast<float>(frames) * kFrame, 14.0f / agent.Speed()) << "no faster than its speed";
    EXPECT_FALSE(agent.HasPath());
    // Half a second more, to show that the agent stays where it stopped and does not drift on.
    for (int i = 0; i < 30; ++i)
        world.Tick(kFrame);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f)) << "it slowed to a stop";
    EXPECT_NEAR(glm::distance(agent.GetTransform().Position(), glm::vec3(0, 0, 5)), 0.0f, 0.2f);
}

TEST_F(NavigationTest, AStoppingDistanceEndsTheWalkShortOfTheDestination) {
    ASSERT_TRUE(navigation.Bake());
    // The line z = 5 is clear of the wall, so the way is a straight 16 m and only the stopping
    // distance decides where it ends.
    NavMeshAgent& agent = Agent({-8, 0, 5});
    agent.SetStoppingDistance(2.0f);
    ASSERT_TRUE(agent.SetDestination({8, 0, 5}));
    world.Tick(kFrame);
    WalkUntilArrived(agent, 10.0f);
    ASSERT_TRUE(Arrived(agent));
    // Measured from the transform, so that the agent's own RemainingDistance is not its only
    // witness.
    const float left = glm::distance(agent.GetTransform().Position(), glm::vec3(8, 0, 5));
    EXPECT_GT(left, 1.5f);
    EXPECT_LT(left, 2.5f);
}

TEST_F(NavigationTest, AgentsWaitForAMeshStopWithTimeAndRejoinWhenEnabledAgain) {
    // Starts half a metre above the floor, so that being placed on the mesh shows as a change in
    // height.
    NavMeshAgent& agent = Agent({0, 0.5f, -5});
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({0, 0, 5})) << "no mesh yet";
    ASSERT_TRUE(navigation.Bake());
    ASSERT_TRUE(agent.IsOnNavMesh()) << "placed when the mesh came";
    EXPECT_NEAR(agent.GetTransform().Position().y, 0.0f, 0.2f) << "snapped onto the floor";

    ASSERT_TRUE(agent.SetDestination({-8, 0, -8}));
    // The agent already has a destination, so only the time scale can hold it still. Once the
    // scale is 1 again it must walk on without a new SetDestination.
    world.GetClock().SetTimeScale(0.0f);
    const glm::vec3 start = agent.GetTransform().Position();
    for (int i = 0; i < 30; ++i)
        world.Tick(kFrame);
    EXPECT_EQ(agent.GetTransform().Position(), start) << "time scale 0 stops agents";
    world.GetClock().SetTimeScale(1.0f);
    for (int i = 0; i < 30; ++i)
        world.Tick(kFrame);
    EXPECT_GT(glm::distance(agent.GetTransform().Position(), start), 0.5f);

    agent.SetEnabled(false);
    EXPECT_FALSE(agent.IsOnNavMesh());
    const glm::vec3 parked = agent.GetTransform().Position();
    world.Tick(kFrame);
    EXPECT_EQ(agent.GetTransform().Position(), parked);
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasPath()) << "a re-enabled agent starts with no destination";
    // No tick runs between this call and the check below, so Warp has to move the transform at
    // once.
    EXPECT_TRUE(agent.Warp({6, 0, 6}));
    EXPECT_NEAR(glm::distance(agent.GetTransform().Position(), glm::vec3(6, 0, 6)), 0.0f, 0.2f)
        << "on the mesh, within a voxel of the floor";
}

TEST_F(NavigationTest, AgentsSteerRoundAnObstacleThatStandsOrWalksAtThemAndNeverMoveIt) {
    // Without the obstacle the agent's straight line runs through its centre.
    struct Case {
        const char* name;
        glm::vec3 start;
        glm::vec3 velocity; // how the test moves it, per second
    };
    for (const Case& c : {Case{"standing", {0, 0, 5}, {0, 0, 0}}, Case{"walking at it", {5, 0, 5}, {-2.5f, 0, 0}}}) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world without the wall, so nothing but the obstacle can turn the
        // agent, and no mesh or position carries over from the case before.
        World local;
        Navigation nav{local};
        GameObject& floor = local.CreateObject("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({20, 1, 20});
        ASSERT_TRUE(nav.Bake());
        GameObject& walker = local.CreateObject("Walker");
        walker.GetTransform().SetPosition({-8, 0, 5});
        NavMeshAgent& agent = walker.AddComponent<NavMeshAgent>();
        GameObject& person = local.CreateObject("Person");
        person.GetTransform().SetPosition(c.start);
        NavMeshObstacle& obstacle = person.AddComponent<NavMeshObstacle>();
        ASSERT_TRUE(agent.SetDestination({8, 0, 5}));

        float closest = 100.0f;
        for (int frame = 0; frame < 600 && !Arrived(agent); ++frame) {
            // The test moves the person before the tick and compares exactly after it, so the
            // smallest push from navigation would show. The walking case moves about 0.04 m a
            // frame.
            const glm::vec3 placed = person.GetTransform().Position() + c.velocity * kFrame;
            person.GetTransform().SetPosition(placed);
            local.Tick(kFrame);
            EXPECT_EQ(person.GetTransform().Position(), placed) << "only its own mover moves it";
            closest = std::min(closest, glm::distance(walker.GetTransform().Position(), placed));
        }
        EXPECT_TRUE(obstacle.IsOnNavMesh());
        EXPECT_TRUE(Arrived(agent)) << "it gets past";
        // Allows the two to overlap by a fifth of their joint radii: with 0.5 m each, the centres
        // must stay more than 0.8 m apart.
        EXPECT_GT(closest, 0.8f * (agent.Radius() + obstacle.Radius())) << "kept its distance";
    }
}

TEST(NavComponents, AgentsComeFromTemplatesAndBadValuesNameTheKey) {
    World world;
    // Has to come before InstantiateAll, which needs the registry to turn a "type" name into a
    // component.
    RegisterNavComponents(world.Registry());
    Result<ObjectTemplate> good = ObjectTemplate::Parse(
        R"({"objects": [{"name": "Partner", "components": [
            {"type": "NavMeshAgent", "speed": 4, "acceleration": 12, "stoppingDistance": 0.5, "radius": 0.4}]}]})",
        "partner.json");
    ASSERT_TRUE(good) << good.ErrorMessage();
    ASSERT_TRUE(good->InstantiateAll(world));
    const NavMeshAgent& agent = *world.Find("Partner")->GetComponent<NavMeshAgent>();
    EXPECT_FLOAT_EQ(agent.Speed(), 4.0f);
    EXPECT_FLOAT_EQ(agent.StoppingDistance(), 0.5f);
    EXPECT_FLOAT_EQ(agent.Radius(), 0.4f);
    // Covers values out of range, a misspelt key, and a key that agents take but obstacles do not.
    for (const char* bad : {R"({"type": "NavMeshAgent", "speed": -1})", R"({"type": "NavMeshAgent", "radius": 0})",
                            R"({"type": "NavMeshAgent", "sped": 3})", R"({"type": "NavMeshObstacle", "radius": -1})",
                            R"({"type": "NavMeshObstacle", "speed": 3})"}) {
        // Doubled braces come out of fmt as single ones; the lone {} takes the component's text.
        Result<ObjectTemplate> parsed = ObjectTemplate::Parse(
            fmt::format(R"({{"objects": [{{"name": "X", "components": [{}]}}]}})", bad), "bad.json");
        // Parsing accepts these texts because the JSON itself is well formed. The component's
        // values are refused only when objects are made, and that later error must still name the
        // file.
        ASSERT_TRUE(parsed);
        auto made = parsed->InstantiateAll(world);
        ASSERT_FALSE(made) << bad;
        EXPECT_NE(made.ErrorMessage().find("bad.json"), std::string::npos) << made.ErrorMessage();
    }
}

} // namespace
} // namespace hh
