/*
 * Checks the arithmetic between local and world placement: children following a parent,
 * reparenting with and without keeping the world position, and turning towards a point. Expected
 * values are worked out by hand and compared within a tolerance.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace hh {
namespace {

// True only if all three components lie within 1e-4, as rotations in float rarely give exact
// values.
bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

TEST(Transform, ChildFollowsParentPositionRotationAndScale) {
    World world;
    GameObject& parent = world.CreateObject("parent");
    GameObject& child = world.CreateObject("child", &parent);
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale(glm::vec3(2));
    child.GetTransform().SetLocalPosition({0, 0, 1});
    // Yaw 90 turns +z into +x; the parent's scale doubles the offset.
    EXPECT_TRUE(Near(child.GetTransform().Position(), {12, 0, 0}));
    EXPECT_TRUE(Near(child.GetTransform().Forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(child.GetTransform().LossyScale(), glm::vec3(2)));

    // The offset from the parent is (0, 5, 0); yaw leaves y alone and dividing by the scale of 2
    // gives 2.5.
    child.GetTransform().SetPosition({10, 5, 0});
    EXPECT_TRUE(Near(child.GetTransform().LocalPosition(), {0, 2.5f, 0}));
}

TEST(Transform, ReparentingKeepsWorldPlacementWhenAsked) {
    World world;
    GameObject& a = world.CreateObject("a");
    GameObject& b = world.CreateObject("b");
    GameObject& item = world.CreateObject("item", &a);
    a.GetTransform().SetLocalPosition({1, 0, 0});
    b.GetTransform().SetLocalPosition({0, 0, 5});
    item.GetTransform().SetLocalPosition({0, 1, 0});
    // The world position (1, 1, 0) is kept, so the local position under b becomes (1, 1, -5).
    item.GetTransform().SetParent(&b.GetTransform(), true);
    EXPECT_TRUE(Near(item.GetTransform().Position(), {1, 1, 0}));
    // The local position (1, 1, -5) is kept instead and added to a's (1, 0, 0), which moves the
    // item in the world.
    item.GetTransform().SetParent(&a.GetTransform(), false);
    EXPECT_TRUE(Near(item.GetTransform().Position(), {2, 1, -5}));
    EXPECT_EQ(a.Find("item"), &item);
    EXPECT_EQ(b.GetTransform().ChildCount(), 0);
}

TEST(Transform, LookAtTurnsForwardToTheTarget) {
    World world;
    GameObject& eye = world.CreateObject("eye");
    eye.GetTransform().SetPosition({0, 0, 0});
    eye.GetTransform().LookAt({-3, 0, 0});
    EXPECT_TRUE(Near(eye.GetTransform().Forward(), {-1, 0, 0}));
}

} // namespace
} // namespace hh
