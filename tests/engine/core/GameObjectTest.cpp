/*
 * Checks that component lookups, by exact type and by base class, stay right while components are
 * added to and destroyed on a single object. The steps build on each other, so their order
 * matters.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace hh {
namespace {

class Shape : public Component {};
class Ball : public Shape {};
class Crate : public Shape {};
class Mover : public Behaviour {};

} // namespace

// Lookups are remembered per object; every change to its components must show in the next lookup.
TEST(GameObject, ComponentLookupsFollowComponentsComingAndGoing) {
    World world;
    GameObject& object = world.CreateObject("Object");
    // Asking before anything is added gives the object misses to remember; without them the checks
    // after the add could not expose a stale answer.
    EXPECT_EQ(object.GetComponent<Shape>(), nullptr);
    EXPECT_EQ(object.GetComponent<Ball>(), nullptr);

    Ball& ball = object.AddComponent<Ball>();
    EXPECT_EQ(object.GetComponent<Shape>(), &ball) << "a miss remembered before the add is forgotten";
    EXPECT_EQ(object.GetComponent<Ball>(), &ball);
    EXPECT_EQ(object.GetComponent<Crate>(), nullptr);

    Crate& crate = object.AddComponent<Crate>();
    EXPECT_EQ(object.GetComponent<Shape>(), &ball) << "the first match still wins";
    EXPECT_EQ(object.GetComponent<Crate>(), &crate);

    world.Destroy(ball);
    EXPECT_EQ(object.GetComponent<Ball>(), &ball) << "a destroyed component stays until the end of the frame";
    // The end of this tick removes the ball, so the lookup by base class moves on to the crate.
    world.Tick(0.02f);
    EXPECT_EQ(object.GetComponent<Ball>(), nullptr);
    EXPECT_EQ(object.GetComponent<Shape>(), &crate);

    Mover& mover = object.AddComponent<Mover>();
    EXPECT_EQ(object.GetComponent<Behaviour>(), &mover);
    // All components match this base class; the crate was added before the mover, so it wins.
    EXPECT_EQ(object.GetComponent<Component>(), &crate);
}

} // namespace hh
