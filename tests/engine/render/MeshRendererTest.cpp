/*
 * Checks the table of built-in mesh names and bounds against the vertices a MeshLibrary really
 * holds, then checks the world bounds a MeshRenderer reports. The second part builds a parent and
 * child per table row, sets both transforms, and compares the renderer's box with corners worked
 * out by hand. Both parts share ExpectNear, so the same tolerance holds for stated and for
 * transformed bounds.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/BuiltinMeshNames.h"
#include "engine/render/MeshRenderer.h"

namespace hh {
namespace {

// Measures the distance between the two points, so errors on the three axes count together towards
// one limit of 1e-4.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    EXPECT_LT(glm::length(actual - expected), 1e-4f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

TEST(BuiltinMeshNames, BoundsHoldEveryVertexTightly) {
    const MeshLibrary library;
    // Ids of built-in meshes start at 1, so the loop includes kBuiltinMeshCount itself.
    for (int i = 1; i <= kBuiltinMeshCount; ++i) {
        const auto mesh = static_cast<BuiltinMesh>(i);
        const std::string name(BuiltinMeshName(mesh));
        EXPECT_EQ(BuiltinMeshFromName(name), mesh) << name;
        const MeshData* data = library.Find(MeshIdOf(mesh));
        ASSERT_NE(data, nullptr) << name;
        // An inverted box: the first vertex replaces both corners. A mesh without vertices would
        // leave the infinities in place and fail the comparison.
        glm::vec3 min(INFINITY), max(-INFINITY);
        for (const MeshVertex& v : data->vertices) {
            min = glm::min(min, v.position);
            max = glm::max(max, v.position);
        }
        ExpectNear(BuiltinMeshBounds(mesh).min, min, name + " min");
        ExpectNear(BuiltinMeshBounds(mesh).max, max, name + " max");
    }
    EXPECT_FALSE(BuiltinMeshFromName("cube").has_value());
}

struct BoundsCase {
    const char* what;
    BuiltinMesh mesh;
    glm::vec3 parentPosition, parentEuler, parentScale;
    glm::vec3 position, euler, scale;
    glm::vec3 min, max;
};

// Expected corners come from centre and half size. The stretched box has half width 1 around x =
// 1, hence 0 to 2. The capsule's half extents shrink to (0.25, 0.5, 0.25), the 90 degree turn
// swaps x and y, and the parent lifts it to y = 1, hence 0.75 to 1.25.
TEST(MeshRenderer, BoundsFollowPositionRotationAndScale) {
    const float h = 0.5f * std::sqrt(2.0f); // half diagonal of a unit square
    const BoundsCase cases[] = {
        {"unit box", BuiltinMesh::Box, {}, {}, {1, 1, 1}, {}, {}, {1, 1, 1}, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"moved and stretched", BuiltinMesh::Box, {}, {}, {1, 1, 1}, {1, 2, 3}, {}, {2, 1, 1}, {0, 1.5f, 2.5f},
         {2, 2.5f, 3.5f}},
        {"box turned 45 degrees", BuiltinMesh::Box, {}, {}, {1, 1, 1}, {}, {0, 45, 0}, {1, 1, 1}, {-h, -0.5f, -h},
         {h, 0.5f, h}},
        {"capsule laid down by its parent", BuiltinMesh::Capsule, {0, 1, 0}, {0, 0, 90}, {1, 1, 1}, {}, {},
         {0.5f, 0.5f, 0.5f}, {-0.5f, 0.75f, -0.25f}, {0.5f, 1.25f, 0.25f}},
        {"plane under a scaled parent", BuiltinMesh::Plane, {}, {}, {4, 2, 6}, {0, 1, 0}, {}, {1, 1, 1},
         {-2, 2, -3}, {2, 2, 3}},
    };
    World world;
    for (const BoundsCase& c : cases) {
        GameObject& parent = world.CreateObject("Parent");
        parent.GetTransform().SetLocalPosition(c.parentPosition);
        parent.GetTransform().SetLocalRotation(EulerDegreesToQuat(c.parentEuler));
        parent.GetTransform().SetLocalScale(c.parentScale);
        GameObject& object = world.CreateObject("Mesh", &parent);
        object.GetTransform().SetLocalPosition(c.position);
        object.GetTransform().SetLocalRotation(EulerDegreesToQuat(c.euler));
        object.GetTransform().SetLocalScale(c.scale);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetMesh(c.mesh);
        const Aabb bounds = renderer.Bounds();
        ExpectNear(bounds.min, c.min, std::string(c.what) + " min");
        ExpectNear(bounds.max, c.max, std::string(c.what) + " max");
        // All rows share one world, so the pair is destroyed, child along with parent, and a tick
        // runs before the next row creates objects of the same names.
        world.Destroy(parent);
        world.Tick(0.0f);
    }
}

} // namespace
} // namespace hh
