// What a busy level asks of physics each fixed step: a floor, walls of static boxes, dragged weights and characters
// (dynamic), waiting weights (kinematic triggers) and the zones (static triggers).
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace hh {
namespace {

void BuildLevel(World& world, int dynamicBodies) {
    GameObject& floor = world.CreateObject("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({60, 1, 60});
    for (int i = 0; i < 40; ++i) {
        GameObject& wall = world.CreateObject("Wall");
        wall.GetTransform().SetPosition({static_cast<float>(i % 10) * 6.0f - 27.0f, 1, i < 20 ? -28.0f : 28.0f});
        wall.AddComponent<BoxCollider>().SetSize({5, 2, 1});
    }
    for (int i = 0; i < 4; ++i) {
        GameObject& zone = world.CreateObject("Zone");
        zone.GetTransform().SetPosition({static_cast<float>(i) * 12.0f - 18.0f, 1, 20});
        auto& box = zone.AddComponent<BoxCollider>();
        box.SetSize({6, 2, 6});
        box.SetTrigger(true);
    }
    for (int i = 0; i < 60; ++i) {
        GameObject& waiting = world.CreateObject("Waiting weight");
        waiting.GetTransform().SetPosition({static_cast<float>(i % 12) * 2.0f - 12.0f, 0.5f,
                                            static_cast<float>(i / 12) * 2.0f - 20.0f});
        waiting.AddComponent<BoxCollider>().SetTrigger(true);
        waiting.AddComponent<Rigidbody>().SetKinematic(true);
    }
    for (int i = 0; i < dynamicBodies; ++i) {
        GameObject& dragged = world.CreateObject("Dragged weight");
        dragged.GetTransform().SetPosition({static_cast<float>(i % 10) * 2.5f - 12.0f, 0.6f + static_cast<float>(i / 10),
                                            static_cast<float>(i % 7)});
        dragged.AddComponent<BoxCollider>();
        auto& body = dragged.AddComponent<Rigidbody>();
        body.SetLinearDamping(0.5f);
        body.SetVelocity({static_cast<float>(i % 3) - 1.0f, 0, static_cast<float>(i % 5) - 2.0f});
    }
}

/// One fixed step (with its trigger diff) of a level with `range(0)` dynamic bodies.
void BM_FixedStep(benchmark::State& state) {
    World world;
    PhysicsWorld physics(world);
    BuildLevel(world, static_cast<int>(state.range(0)));
    for (int i = 0; i < 50; ++i)
        world.Tick(0.02f); // let the stacks settle
    for (auto _ : state)
        world.Tick(0.02f);
    state.counters["colliders"] = static_cast<double>(physics.ColliderCount());
}
BENCHMARK(BM_FixedStep)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hh

BENCHMARK_MAIN();
