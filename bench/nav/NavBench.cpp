// A level-sized map: baking its navigation mesh, and moving a crowd of agents over it once a frame.
#include <cmath>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Colliders.h"

namespace hh {
namespace {

/// A 40 m floor with a ring of walls and a few blocks inside.
void BuildMap(World& world) {
    auto box = [&world](glm::vec3 at, glm::vec3 size) {
        GameObject& object = world.CreateObject("Box");
        object.GetTransform().SetPosition(at);
        object.AddComponent<BoxCollider>().SetSize(size);
    };
    box({0, -0.5f, 0}, {40, 1, 40});
    for (float side : {-19.5f, 19.5f}) {
        box({0, 1, side}, {40, 2, 1});
        box({side, 1, 0}, {1, 2, 40});
    }
    for (int i = 0; i < 12; ++i)
        box({static_cast<float>(i % 4) * 8.0f - 12.0f, 0.5f, static_cast<float>(i / 4) * 10.0f - 10.0f}, {3, 1, 2});
}

void BM_Bake40mMap(benchmark::State& state) {
    World world;
    BuildMap(world);
    Navigation navigation(world);
    for (auto _ : state)
        benchmark::DoNotOptimize(navigation.Bake());
    state.counters["polygons"] = navigation.Mesh()->PolygonCount();
}
BENCHMARK(BM_Bake40mMap)->Unit(benchmark::kMillisecond);

/// The map, baked; false (the benchmark skipped) when the bake fails.
bool BakeMap(World& world, Navigation& navigation, benchmark::State& state) {
    BuildMap(world);
    if (navigation.Bake())
        return true;
    state.SkipWithError("bake failed");
    return false;
}

/// One frame of `range(0)` agents crossing the map to and fro.
void BM_CrowdFrame(benchmark::State& state) {
    World world;
    Navigation navigation(world);
    if (!BakeMap(world, navigation, state))
        return;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& walker = world.CreateObject("Walker");
        walker.GetTransform().SetPosition({static_cast<float>(i % 5) * 3.0f - 6.0f, 0, -16.0f + static_cast<float>(i / 5)});
        agents.push_back(&walker.AddComponent<NavMeshAgent>());
    }
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 240 == 0)
            for (NavMeshAgent* agent : agents)
                agent->SetDestination({-agent->GetTransform().Position().x, 0, -agent->GetTransform().Position().z});
        world.Tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_CrowdFrame)->Arg(3)->Arg(10)->Unit(benchmark::kMicrosecond);

/// One frame of a level's navigation: two partners walking to and fro across the map while the player, an obstacle
/// moved by hand, walks circles among them.
void BM_PartnersAndPlayerFrame(benchmark::State& state) {
    World world;
    Navigation navigation(world);
    if (!BakeMap(world, navigation, state))
        return;
    std::vector<NavMeshAgent*> partners;
    for (float x : {-6.0f, 6.0f}) {
        GameObject& partner = world.CreateObject("Partner");
        partner.GetTransform().SetPosition({x, 0, -16.0f});
        partners.push_back(&partner.AddComponent<NavMeshAgent>());
    }
    GameObject& player = world.CreateObject("Player");
    player.AddComponent<NavMeshObstacle>();
    int frame = 0;
    for (auto _ : state) {
        if (frame % 240 == 0)
            for (NavMeshAgent* partner : partners)
                partner->SetDestination({-partner->GetTransform().Position().x, 0, -partner->GetTransform().Position().z});
        const float angle = static_cast<float>(frame++) * 0.02f;
        player.GetTransform().SetPosition({6.0f * std::cos(angle), 0, 6.0f * std::sin(angle)});
        world.Tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_PartnersAndPlayerFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hh

BENCHMARK_MAIN();
