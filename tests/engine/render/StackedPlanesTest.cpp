/*
 * Checks that planes lying under others are cut down to what the eye can still see. Each test
 * builds mesh instances, passes them with a camera to Cut, and then asks by index whether a mesh
 * was cut and which pieces replace it. The first test decides visibility on its own by following
 * rays from the eye, the second looks at the rim left on a covered box, and the third lists uppers
 * that must leave the plane below whole.
 */
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/MeshLibrary.h"
#include "engine/render/StackedPlanes.h"

namespace hh {
namespace {

// The built-in plane is one unit wide, so the scale is the full size; size.y runs along z. Scaling
// happens before the move, which leaves the centre unscaled in the matrix's last column.
MeshInstance Plane(glm::vec3 centre, glm::vec2 size, float alpha = 1.0f) {
    MeshInstance plane;
    plane.mesh = MeshIdOf(BuiltinMesh::Plane);
    plane.world = glm::scale(glm::translate(glm::mat4(1.0f), centre), {size.x, 1.0f, size.y});
    plane.material.alpha = alpha;
    return plane;
}

// The point holds world x and z. The diagonal entries are full widths only while the plane is
// unturned, and half of each is the reach from the centre: a width of 20 covers -10 to 10, edges
// included.
bool Inside(const MeshInstance& plane, glm::vec2 point) {
    const glm::vec3 centre = plane.world[3];
    return std::abs(point.x - centre.x) <= plane.world[0][0] * 0.5f &&
           std::abs(point.y - centre.z) <= plane.world[2][2] * 0.5f;
}

bool Covered(std::span<const MeshInstance> pieces, glm::vec2 point) {
    for (const MeshInstance& piece : pieces)
        if (Inside(piece, point))
            return true;
    return false;
}

// A sea under a lagoon under a raised island, seen at a slant: every point of a lower plane that the eye sees past the
// planes above stays in its pieces, and most of what they hide is gone.
TEST(StackedPlanesTest, WhatShowsOfEachPlaneStaysAndWhatAPlaneAboveHidesGoes) {
    // Listed as island, sea, lagoon, not sorted by height, and the results are asked for by these
    // indices.
    const std::vector<MeshInstance> meshes = {Plane({0.0f, 2.0f, 0.0f}, {20.0f, 24.0f}),
                                              Plane({0.0f, -0.6f, 0.0f}, {200.0f, 200.0f}),
                                              Plane({1.0f, -0.58f, 0.0f}, {28.0f, 30.0f})};
    Camera camera = Camera::LookAt({2.0f, 14.0f, 18.0f}, {0.0f, 0.0f, 2.0f}, {1280, 720}, 40.0f);
    StackedPlanes planes;
    planes.Cut(meshes, camera);
    EXPECT_FALSE(planes.Cut(0)) << "nothing above the island";
    ASSERT_TRUE(planes.Cut(1));
    ASSERT_TRUE(planes.Cut(2));
    const glm::vec3 eye = camera.position;
    for (size_t lower : {size_t{1}, size_t{2}}) {
        const float height = meshes[lower].world[3][1];
        int hidden = 0, hiddenCut = 0;
        // Between the planes' edges, so no point sits on one.
        for (float x = -39.9f; x <= 40.0f; x += 0.25f)
            for (float z = -39.9f; z <= 40.0f; z += 0.25f) {
                const glm::vec2 point{x, z};
                // The lagoon is smaller than the sampled square, so points beyond it say nothing
                // about its pieces.
                if (!Inside(meshes[lower], point))
                    continue;
                bool seen = true;
                for (size_t upper = 0; upper < meshes.size(); ++upper) {
                    const float upperHeight = meshes[upper].world[3][1];
                    // Skips the plane itself as well as those beneath it: only the island can hide
                    // the lagoon, while both can hide the sea.
                    if (upperHeight <= height)
                        continue;
                    // Where the ray from the eye to the point crosses the upper plane's height.
                    const float t = (eye.y - upperHeight) / (eye.y - height);
                    // From the eye at height 14 to the sea at -0.6, the island's height of 2 is
                    // met at t = 12 / 14.6 = 0.82. The sea point (0, 0) is thus seen through about
                    // (0.36, 3.2), inside the island, so it is hidden.
                    const glm::vec2 crossing = glm::vec2(eye.x, eye.z) + (point - glm::vec2(eye.x, eye.z)) * t;
                    seen = seen && !Inside(meshes[upper], crossing);
                }
                const bool covered = Covered(planes.Pieces(lower), point);
                // One way only: a hidden point may still be covered, which costs some drawing but
                // loses nothing from the picture.
                if (seen) {
                    ASSERT_TRUE(covered) << "plane " << lower << " at " << x << ", " << z;
                }
                hidden += !seen;
                hiddenCut += !seen && !covered;
            }
        // More than three quarters of the hidden samples must be gone. With nothing hidden this
        // fails too, so the scene can't pass emptily.
        EXPECT_GT(hiddenCut, hidden * 3 / 4) << "plane " << lower;
        // Four strips are enough to frame one rectangular hole.
        EXPECT_LE(planes.Pieces(lower).size(), 4u);
    }
}

// An island's soil is a box whose top its grass covers but for a rim: the box goes without its top, and the rim
// stays as thin pieces; a box with nothing on it stays whole.
TEST(StackedPlanesTest, ABoxUnderAPlaneLosesTheTopThePlaneCovers) {
    MeshInstance soil = Plane({0.0f, -1.5f, 0.0f}, {38.0f, 43.0f});
    soil.mesh = MeshIdOf(BuiltinMesh::Box);
    // A height of 3 centred at -1.5 puts the top at 0, level with the grass.
    soil.world[1][1] = 3.0f;
    MeshInstance crate = soil;
    // A unit cube from height 0 to 1, at x = 30 and so clear of the soil, which ends at 19.
    crate.world = glm::scale(glm::translate(glm::mat4(1.0f), {30.0f, 0.5f, 0.0f}), glm::vec3(1.0f));
    const std::vector<MeshInstance> meshes = {soil, Plane({0.0f, 0.0f, 0.0f}, {37.95f, 42.95f}), crate};
    const Camera camera = Camera::LookAt({2.0f, 14.0f, 18.0f}, {0.0f, 0.0f, 2.0f}, {1280, 720}, 40.0f);
    StackedPlanes planes;
    planes.Cut(meshes, camera);
    ASSERT_TRUE(planes.Cut(0));
    EXPECT_FALSE(planes.Cut(1)) << "the box hides nothing under the grass";
    EXPECT_FALSE(planes.Cut(2));
    const std::span<const MeshInstance> rim = planes.Pieces(0);
    EXPECT_EQ(rim.size(), 4u);
    for (const MeshInstance& piece : rim) {
        EXPECT_EQ(piece.mesh, MeshIdOf(BuiltinMesh::Plane));
        EXPECT_FLOAT_EQ(piece.world[3][1], 0.0f) << "at the box's top";
        // The smaller side is the strip's thickness; the bare rim is (38 - 37.95) / 2 = 0.025
        // wide.
        EXPECT_LT(std::min(piece.world[0][0], piece.world[2][2]), 0.2f);
    }
    // These lie on the rim, between the grass's edge and the box's: 18.975 to 19 on x, 21.475 to
    // 21.5 on z.
    for (glm::vec2 edge : {glm::vec2(18.99f, 0.0f), glm::vec2(-18.99f, 5.0f), glm::vec2(0.0f, 21.49f),
                           glm::vec2(3.0f, -21.49f)})
        EXPECT_TRUE(Covered(rim, edge)) << edge.x << ", " << edge.y;
    EXPECT_FALSE(Covered(rim, {0.0f, 0.0f}));
}

TEST(StackedPlanesTest, PlanesThatCannotHideOneBelowLeaveItWhole) {
    const Camera camera = Camera::LookAt({0.0f, 14.0f, 18.0f}, {0.0f, 0.0f, 2.0f}, {1280, 720}, 40.0f);
    MeshInstance turned = Plane({0.0f, 0.1f, 0.0f}, {20.0f, 20.0f});
    // Turned about the vertical it stays level, but its outline no longer follows the x and z
    // axes.
    turned.world = glm::rotate(turned.world, 0.3f, {0.0f, 1.0f, 0.0f});
    MeshInstance box = Plane({0.0f, 0.1f, 0.0f}, {20.0f, 20.0f});
    box.mesh = MeshIdOf(BuiltinMesh::Box);
    struct Case {
        const char* name;
        MeshInstance upper;
        glm::vec3 eye;
    };
    // Each upper lies 0.1 above the lower plane and fails for one reason. The path covers 6 of
    // 1600 square units, and the last eye, at height -3, is beneath both planes.
    const Case cases[] = {
        {"see-through", Plane({0.0f, 0.1f, 0.0f}, {20.0f, 20.0f}, 0.5f), camera.position},
        {"turned", turned, camera.position},
        {"not a plane", box, camera.position},
        {"a path hiding little", Plane({0.0f, 0.1f, 0.0f}, {1.0f, 6.0f}), camera.position},
        {"seen from below", Plane({0.0f, 0.1f, 0.0f}, {20.0f, 20.0f}), {0.0f, -3.0f, 18.0f}},
    };
    for (const Case& c : cases) {
        Camera from = camera;
        from.position = c.eye;
        // A new instance for each case, so no earlier cut can affect the answer.
        StackedPlanes planes;
        const std::vector<MeshInstance> meshes = {Plane({0.0f, 0.0f, 0.0f}, {40.0f, 40.0f}), c.upper};
        planes.Cut(meshes, from);
        EXPECT_FALSE(planes.Cut(0)) << c.name;
    }
}

} // namespace
} // namespace hh
