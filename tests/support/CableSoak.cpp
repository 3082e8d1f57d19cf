/*
 * Drags many weights around for a long time and counts what goes wrong. Each step moves the hands,
 * now and then replaces one drag, runs one physics step, and then checks every weight and the
 * solver's list of cables. Faults are counted and not asserted, so the caller judges the result.
 */
#include "support/CableSoak.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/cable/Cable.h"
#include "engine/cable/CableSolver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "support/CableRig.h"

namespace hh::test {
namespace {

constexpr float kMapHalf = 30.0f;

/// Where a hand is at time t: a circle of its own radius, speed and centre, reversing every few seconds.
glm::vec3 HandAt(int index, float t) {
    // Radii run from 3 to 9 m.
    const float radius = 3.0f + static_cast<float>(index % 7);
    const float speed = 4.0f + static_cast<float>(index % 4) * 2.0f; // 4 to 10 m/s
    const float period = 5.0f + static_cast<float>(index % 5);
    // The angle runs forward then back, so each hand turns round sharply once a period.
    const float phase = std::fmod(t, 2.0f * period);
    // With a period of 5 s, t = 6 gives a phase of 6 and a travelled time of 4: the hand is on its
    // way back.
    const float travelled = phase < period ? phase : 2.0f * period - phase;
    const float angle = travelled * speed / radius + static_cast<float>(index);
    // Centres stand 6 m apart, eight to a row. Up to 64 hands they stay within 21 m of the middle,
    // so the widest circle just reaches kMapHalf.
    const glm::vec3 centre{static_cast<float>(index % 8) * 6.0f - 21.0f, 1.0f,
                           static_cast<float>(index / 8) * 6.0f - 21.0f};
    return centre + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * radius;
}

} // namespace

CableSoakResult SoakCables(int cables, float seconds) {
    // The ground reaches 40 m, past the 35 m at which a weight counts as escaped.
    CableRig rig(kMapHalf + 10.0f);
    std::vector<CableRig::Drag> drags;
    for (int i = 0; i < cables; ++i) {
        CableSettings settings;
        settings.length = 2.0f + static_cast<float>(i % 3);
        drags.push_back(rig.AddDrag(HandAt(i, 0.0f), 2.0f * static_cast<float>(1 + i % 50), settings));
    }
    CableSoakResult result;
    // Counts every fault but describes only the first of the whole run, whatever its kind.
    auto fault = [&result](int& counter, std::string what) {
        if (counter++ == 0 && result.firstFault.empty())
            result.firstFault = std::move(what);
    };
    const int steps = static_cast<int>(seconds / Clock::kFixedDelta);
    for (int step = 0; step < steps; ++step) {
        const float t = static_cast<float>(step) * Clock::kFixedDelta;
        for (size_t i = 0; i < drags.size(); ++i)
            drags[i].hand->GetTransform().SetPosition(HandAt(static_cast<int>(i), t));
        if (step > 0 && step % 500 == 0) {
            // A delivery: one cable and its weight go, and a fresh weight is picked up on the same hand.
            const size_t i = static_cast<size_t>(step / 500) % drags.size();
            rig.world.Destroy(drags[i].cable->Owner());
            rig.world.Destroy(*drags[i].weight);
            rig.world.Destroy(*drags[i].hand);
            drags[i] = rig.AddDrag(HandAt(static_cast<int>(i), t), 2.0f * static_cast<float>(1 + step % 50));
        }
        rig.Run(1);
        ++result.steps;
        for (size_t i = 0; i < drags.size(); ++i) {
            const glm::vec3 at = drags[i].weight->GetTransform().Position();
            const glm::vec3 velocity = drags[i].body->Velocity();
            // Tested first, because comparisons with NaN are false and would let it through the
            // range check.
            if (!IsFinite(at) || !IsFinite(velocity))
                fault(result.nonFinite, fmt::format("weight {} not finite at step {}", i, step));
            else if (std::abs(at.x) > kMapHalf + 5.0f || std::abs(at.z) > kMapHalf + 5.0f || at.y < -0.5f ||
                     at.y > 6.0f)
                fault(result.escaped, fmt::format("weight {} at ({}, {}, {}) at step {}", i, at.x, at.y, at.z, step));
        }
        const auto array = rig.solver->Cables();
        // Equal sizes and each cable found exactly once together rule out leftovers, losses and
        // duplicates.
        bool exact = array.size() == drags.size();
        for (const CableRig::Drag& drag : drags)
            exact = exact && std::count(array.begin(), array.end(), drag.cable) == 1;
        if (!exact)
            fault(result.arrayFaults, fmt::format("array of {} for {} cables at step {}", array.size(), drags.size(), step));
    }
    return result;
}

} // namespace hh::test
