#pragma once
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"

namespace hh::test {

/// A world with physics, stepped one fixed step at a time.
class PhysicsScene : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    void Run(int steps) {
        for (int i = 0; i < steps; ++i)
            world.Tick(kStep);
    }

    /// A static slab, 20 m each way, whose top is at y = 0.
    GameObject& Floor() {
        GameObject& floor = world.CreateObject("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({20, 1, 20});
        return floor;
    }

    World world;
    PhysicsWorld physics{world};
};

} // namespace hh::test
