// One fixed step of a level with dragged weights on cables and weights resting in the spawner areas: the rope
// solver, the pulls and Bullet together.
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/cable/Cable.h"
#include "engine/cable/CableBody.h"
#include "engine/cable/CableSolver.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace hh {
namespace {

constexpr int kResting = 150;

/// How the resting weights lie: waiting in their spawner areas (kinematic triggers that turn, as the level's do) or
/// dropped on the ground (dynamic bodies, asleep once settled).
enum class Resting { Waiting = 0, Dropped = 1 };

struct Level {
    World world;
    PhysicsWorld physics{world};
    CableSolver* solver = nullptr;
    std::vector<GameObject*> hands;
    std::vector<GameObject*> waiting;
    float time = 0.0f;

    Level(int cables, Resting resting) {
        GameObject& ground = world.CreateObject("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({80, 1, 80});
        solver = &world.CreateObject("Cable Solver").AddComponent<CableSolver>();
        solver->SetGroundHeight(0.0f);
        for (int i = 0; i < kResting; ++i) {
            // Four spawner areas in the corners, a grid of cells in each.
            const int area = i % 4, cell = i / 4;
            const glm::vec3 at{(area % 2 ? 20.0f : -28.0f) + static_cast<float>(cell % 6) * 1.6f,
                               resting == Resting::Waiting ? 1.0f : 0.4f, // waiting weights hover at 1 m
                               (area / 2 ? 20.0f : -28.0f) + static_cast<float>(cell / 6) * 1.6f};
            GameObject& weight = world.CreateObject("Resting weight");
            weight.GetTransform().SetPosition(at);
            auto& box = weight.AddComponent<BoxCollider>();
            box.SetSize(glm::vec3(0.8f));
            auto& body = weight.AddComponent<Rigidbody>();
            if (resting == Resting::Waiting) {
                box.SetTrigger(true);
                body.SetKinematic(true);
                waiting.push_back(&weight);
            }
        }
        for (int i = 0; i < cables; ++i) {
            GameObject& hand = world.CreateObject("Hand");
            hand.GetTransform().SetPosition(HandAt(i, 0.0f));
            auto& handBody = hand.AddComponent<CableBody>();
            GameObject& weight = world.CreateObject("Dragged weight");
            weight.GetTransform().SetPosition(HandAt(i, 0.0f) + glm::vec3(0, -0.7f, -2.5f));
            weight.AddComponent<BoxCollider>().SetSize(glm::vec3(0.6f));
            auto& body = weight.AddComponent<Rigidbody>();
            body.SetMass(10.0f + static_cast<float>(i));
            body.SetLinearDamping(1.0f);
            body.SetAngularDamping(0.2f);
            auto& weightBody = weight.AddComponent<CableBody>();
            Cable& cable = world.CreateObject("Cable", &solver->Owner()).AddComponent<Cable>();
            cable.SetLink(0, CableLink::Attachment(handBody));
            cable.SetLink(1, CableLink::Attachment(weightBody));
            solver->AddCable(cable);
            hands.push_back(&hand);
        }
    }

    static glm::vec3 HandAt(int index, float t) {
        const float radius = 3.0f + static_cast<float>(index % 5);
        const float angle = t * 8.0f / radius + static_cast<float>(index);
        const glm::vec3 centre{static_cast<float>(index % 6) * 7.0f - 17.5f, 1.0f,
                               static_cast<float>(index / 6) * 4.0f - 18.0f};
        return centre + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * radius;
    }

    /// The game's frame: hands move, waiting weights turn, then one fixed step.
    void Step() {
        time += Clock::kFixedDelta;
        for (size_t i = 0; i < hands.size(); ++i)
            hands[i]->GetTransform().SetPosition(HandAt(static_cast<int>(i), time));
        const glm::quat turn = glm::angleAxis(glm::radians(45.0f) * Clock::kFixedDelta, glm::vec3(0, 1, 0));
        for (GameObject* weight : waiting)
            weight->GetTransform().SetRotation(turn * weight->GetTransform().Rotation());
        world.Tick(Clock::kFixedDelta);
    }
};

double MicrosecondsPerStep(Level& level, int steps) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i)
        level.Step();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / steps;
}

/// One fixed step with `range(0)` dragged cables and 150 resting weights lying as `range(1)` says. Counters: the
/// solver's own share per cable, and what each cable adds to the whole step over the same level without cables.
void BM_CableStep(benchmark::State& state) {
    const int cables = static_cast<int>(state.range(0));
    const auto resting = static_cast<Resting>(state.range(1));
    Level level(cables, resting);
    for (int i = 0; i < 150; ++i)
        level.Step(); // ropes taut, dropped weights asleep
    for (auto _ : state)
        level.Step();

    double solverTime = 0.0;
    for (int i = 0; i < 200; ++i) {
        const auto start = std::chrono::steady_clock::now();
        level.solver->Step(Clock::kFixedDelta);
        solverTime += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    }
    if (cables > 0) {
        Level empty(0, resting);
        MicrosecondsPerStep(empty, 150);
        const double without = MicrosecondsPerStep(empty, 400);
        const double with = MicrosecondsPerStep(level, 400);
        state.counters["us_per_cable"] = (with - without) / cables;
        state.counters["solver_us_per_cable"] = solverTime / 200.0 / cables;
    }
}
BENCHMARK(BM_CableStep)
    ->ArgsProduct({{0, 15, 30, 60}, {static_cast<int>(Resting::Waiting), static_cast<int>(Resting::Dropped)}})
    ->ArgNames({"cables", "dropped"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hh
