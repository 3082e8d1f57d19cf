#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/cable/CableSettings.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace hh {
class Cable;
class CableSolver;
class GameObject;
class Rigidbody;
} // namespace hh

namespace hh::test {

/// A world with physics, a ground slab of `halfSize` metres each way at y = 0 and a cable solver, for dragging
/// weights around on cables.
class CableRig {
public:
    /// A leading hand (a cable body that only leads) and a weight tied to it.
    struct Drag {
        GameObject* hand = nullptr;
        GameObject* weight = nullptr;
        Cable* cable = nullptr;
        Rigidbody* body = nullptr;
    };

    explicit CableRig(float halfSize = 60.0f);
    ~CableRig();
    CableRig(const CableRig&) = delete;
    CableRig& operator=(const CableRig&) = delete;

    /// The hand at `hand`, the weight (a 0.6 m box of `mass` kg) resting the rope's length behind it along −z.
    Drag AddDrag(const glm::vec3& hand, float mass, const CableSettings& settings = {});
    /// Runs one fixed step per call, `steps` times.
    void Run(int steps);

    World world;
    PhysicsWorld physics{world};
    CableSolver* solver = nullptr;
};

/// Whether every component is a finite number.
bool IsFinite(const glm::vec3& v);

} // namespace hh::test
