/*
 * Checks the mesh generators against plain geometry, then the library that hands the built-in
 * shapes out by id. A shared table pairs generators with the volume of the ideal shape, and the
 * tests for indices, normals, edges and volume walk that table, the last two skipping the open
 * plane. Edges are compared by rounded position instead of by index, since flat shading gives one
 * corner several vertices. The remaining tests pin triangle counts, the extents of the built-in
 * meshes and how new ids are given out.
 */
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <tuple>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/render/MeshLibrary.h"
#include "engine/render/Meshes.h"

namespace hh {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct MeshCase {
    const char* name;
    std::function<MeshData()> make;
    // False skips the edge and volume tests, so an open mesh's volume of 0 is never divided by.
    bool closed;
    float volume; ///< Of the ideal shape; faceted meshes come out a little smaller.
    // Relative to the volume: 0.03 lets a mesh be 3 percent off. Flat-sided shapes are exact and
    // get 1e-4.
    float volumeTolerance;
};

// The capsule's height of 2 includes its caps: with radius 0.5 the straight part is 1 long, and
// the two caps add one whole sphere.
const MeshCase kCases[] = {
    {"box", [] { return MakeBox({1, 2, 3}); }, true, 6.0f, 1e-4f},
    {"rounded box", [] { return MakeRoundedBox({2, 2, 2}, 0.5f, 4); }, true,
     // core cube + face slabs + quarter-cylinder edges + sphere corners (side 1 core, radius 0.5)
     1.0f + 6.0f * 0.5f + 3.0f * kPi * 0.25f + 4.0f / 3.0f * kPi * 0.125f, 0.02f},
    {"sphere", [] { return MakeSphere(1.0f, 32, 16); }, true, 4.0f / 3.0f * kPi, 0.03f},
    {"capsule", [] { return MakeCapsule(0.5f, 2.0f, 32, 16); }, true, kPi * 0.25f * 1.0f + 4.0f / 3.0f * kPi * 0.125f,
     0.03f},
    {"cylinder", [] { return MakeCylinder(0.5f, 2.0f, 32); }, true, kPi * 0.25f * 2.0f, 0.03f},
    {"hex prism", [] { return MakeHexPrism(1.0f, 1.0f); }, true, 1.5f * std::sqrt(3.0f), 1e-4f},
    {"torus", [] { return MakeTorus(1.0f, 0.25f, 48, 16); }, true, 2.0f * kPi * kPi * 1.0f * 0.0625f, 0.03f},
    {"plane", [] { return MakePlane({2, 3}, 4); }, false, 0.0f, 0.0f},
};

/// Positions welded to a grid, so flat-shaded meshes with split vertices can be checked for holes.
using Key = std::tuple<long, long, long>;
// Rounds to steps of 1/10000, so 0.5 becomes 5000, and tiny float differences or a negative zero
// don't split a shared corner.
Key Weld(glm::vec3 p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// The check for an empty mesh comes first because the other two would pass on no indices at all.
TEST(Meshes, IndicesAreWholeTrianglesInRange) {
    for (const MeshCase& c : kCases) {
        MeshData mesh = c.make();
        ASSERT_FALSE(mesh.indices.empty()) << c.name;
        EXPECT_EQ(mesh.indices.size() % 3, 0u) << c.name;
        for (uint32_t i : mesh.indices)
            ASSERT_LT(i, mesh.vertices.size()) << c.name;
    }
}

TEST(Meshes, NormalsAreUnitAndPointOutOfTheirTriangles) {
    for (const MeshCase& c : kCases) {
        MeshData mesh = c.make();
        for (const MeshVertex& v : mesh.vertices)
            ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << c.name;
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const MeshVertex* v[3] = {&mesh.vertices[mesh.indices[t]], &mesh.vertices[mesh.indices[t + 1]],
                                      &mesh.vertices[mesh.indices[t + 2]]};
            // Points outwards when the corners run counter-clockwise seen from outside. Its length
            // is twice the triangle's area, and it must be tested before normalize, which can't
            // give a direction for a zero vector.
            glm::vec3 face = glm::cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
            ASSERT_GT(glm::length(face), 1e-7f) << c.name << ": degenerate triangle " << t / 3;
            for (const MeshVertex* corner : v)
                ASSERT_GT(glm::dot(glm::normalize(face), corner->normal), 0.0f)
                    << c.name << ": triangle " << t / 3 << " winds against its normals";
        }
    }
}

// Neighbouring triangles that wind alike walk their shared edge in opposite directions. So each
// directed edge must occur once and its reverse must exist; a hole lacks the reverse, and a
// flipped triangle repeats a direction.
TEST(Meshes, ClosedMeshesHaveEveryEdgeTwiceInOppositeDirections) {
    for (const MeshCase& c : kCases) {
        if (!c.closed)
            continue;
        MeshData mesh = c.make();
        std::map<std::pair<Key, Key>, int> edges;
        for (size_t t = 0; t < mesh.indices.size(); t += 3)
            for (size_t e = 0; e < 3; ++e) {
                Key a = Weld(mesh.vertices[mesh.indices[t + e]].position);
                // The remainder closes the loop: for e = 2 the edge runs from corner 2 back to
                // corner 0.
                Key b = Weld(mesh.vertices[mesh.indices[t + (e + 1) % 3]].position);
                ++edges[{a, b}];
            }
        for (const auto& [edge, count] : edges) {
            ASSERT_EQ(count, 1) << c.name << ": an edge is used twice the same way";
            ASSERT_EQ(edges.count({edge.second, edge.first}), 1u) << c.name << ": an open edge";
        }
    }
}

// Sums the signed tetrahedra between the origin and each triangle, a sixth of the triple product.
// On a closed mesh the parts outside the shape cancel, and a mesh wound inwards comes out
// negative, giving a ratio near -1.
TEST(Meshes, EncloseTheirShapesVolumeFacingOutwards) {
    for (const MeshCase& c : kCases) {
        if (!c.closed)
            continue;
        MeshData mesh = c.make();
        float volume = 0.0f;
        for (size_t t = 0; t < mesh.indices.size(); t += 3)
            volume += glm::dot(mesh.vertices[mesh.indices[t]].position,
                               glm::cross(mesh.vertices[mesh.indices[t + 1]].position,
                                          mesh.vertices[mesh.indices[t + 2]].position)) /
                      6.0f;
        EXPECT_NEAR(volume / c.volume, 1.0f, c.volumeTolerance) << c.name;
    }
}

TEST(Meshes, CountsFollowTheSegments) {
    // Six faces with four corners each, not shared because the normals differ.
    EXPECT_EQ(MakeBox({1, 1, 1}).vertices.size(), 24u);
    EXPECT_EQ(MakeBox({1, 1, 1}).TriangleCount(), 12u);
    // Four segments a side make 5 x 5 vertices and 4 x 4 quads of two triangles.
    EXPECT_EQ(MakePlane({1, 1}, 4).vertices.size(), 25u);
    EXPECT_EQ(MakePlane({1, 1}, 4).TriangleCount(), 32u);
    // Six side quads, then two caps of six triangles: 24.
    EXPECT_EQ(MakeHexPrism(1, 1).TriangleCount(), 6u * 2 + 2 * 6);
    // Two pole fans plus two triangles per quad of the rings between.
    EXPECT_EQ(MakeSphere(1, 16, 8).TriangleCount(), 2u * 16 + 2u * 16 * 6);
    EXPECT_EQ(MakeCylinder(1, 1, 12).TriangleCount(), 12u * 2 + 2u * 12);
    EXPECT_EQ(MakeTorus(1, 0.2f, 20, 10).TriangleCount(), 2u * 20 * 10);
}

TEST(Meshes, FitTheirStatedBounds) {
    MeshLibrary library;
    // Half sizes on x, y and z. The hex prism has corners on z at 0.5 and flat sides on x, at 0.5
    // * cos(30 deg) = 0.4330127.
    const std::pair<BuiltinMesh, glm::vec3> cases[] = {
        {BuiltinMesh::Box, {0.5f, 0.5f, 0.5f}},      {BuiltinMesh::RoundedBox, {0.5f, 0.5f, 0.5f}},
        {BuiltinMesh::Capsule, {0.5f, 1.0f, 0.5f}},  {BuiltinMesh::Cylinder, {0.5f, 1.0f, 0.5f}},
        {BuiltinMesh::Sphere, {0.5f, 0.5f, 0.5f}},   {BuiltinMesh::Plane, {0.5f, 0.0f, 0.5f}},
        {BuiltinMesh::HexPrism, {0.4330127f, 0.5f, 0.5f}}, {BuiltinMesh::Torus, {0.5f, 0.125f, 0.5f}},
    };
    for (const auto& [kind, half] : cases) {
        const MeshData* mesh = library.Find(MeshIdOf(kind));
        ASSERT_NE(mesh, nullptr);
        glm::vec3 extent{0.0f};
        for (const MeshVertex& v : mesh->vertices)
            extent = glm::max(extent, glm::abs(v.position));
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(extent[axis], half[axis], 1e-4f) << "built-in mesh " << MeshIdOf(kind) << " axis " << axis;
    }
}

TEST(MeshLibrary, HandsOutIdsAfterTheBuiltins) {
    MeshLibrary library;
    EXPECT_EQ(library.Count(), static_cast<size_t>(kBuiltinMeshCount));
    // Id 0 finds nothing, so it can stand for no mesh.
    EXPECT_EQ(library.Find(0), nullptr);
    EXPECT_EQ(library.Find(kBuiltinMeshCount + 1), nullptr);
    // Read before the mesh is added, as the last check needs the earlier value to see the version
    // grow.
    uint64_t version = library.Version();
    MeshData triangle;
    triangle.vertices = {{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}};
    triangle.indices = {0, 1, 2};
    MeshId id = library.Add(triangle);
    EXPECT_EQ(id, static_cast<MeshId>(kBuiltinMeshCount + 1));
    ASSERT_NE(library.Find(id), nullptr);
    EXPECT_EQ(library.Find(id)->vertices.size(), 3u);
    EXPECT_GT(library.Version(), version);
}

} // namespace
} // namespace hh
