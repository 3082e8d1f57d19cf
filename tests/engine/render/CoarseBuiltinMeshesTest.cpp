#include <glm/common.hpp>
#include <gtest/gtest.h>

#include "engine/render/CoarseBuiltinMeshes.h"

namespace hh {
namespace {

struct Bounds {
    glm::vec3 low{0.0f};
    glm::vec3 high{0.0f};
};

Bounds BoundsOf(const MeshData& mesh) {
    // Starts from the first vertex because the zeros in Bounds would stretch the box to the origin
    // for a mesh that lies away from it. An empty mesh makes at() throw.
    Bounds b{mesh.vertices.at(0).position, mesh.vertices.at(0).position};
    for (const MeshVertex& v : mesh.vertices) {
        b.low = glm::min(b.low, v.position);
        b.high = glm::max(b.high, v.position);
    }
    return b;
}

// A stand-in of another size would make every object on the fast quality grow or shrink; one with as many
// triangles would save nothing.
TEST(CoarseBuiltinMeshesTest, StandInsFillTheBuiltInsBoundsWithFewerTriangles) {
    const MeshLibrary library;
    const std::vector<CoarseBuiltinMesh> meshes = CoarseBuiltinMeshes();
    // With an empty list the loop below would pass without having checked anything.
    ASSERT_FALSE(meshes.empty());
    for (const CoarseBuiltinMesh& entry : meshes) {
        const MeshData& fine = *library.Find(MeshIdOf(entry.mesh));
        const Bounds expected = BoundsOf(fine);
        for (const MeshData* stand : {&entry.coarse, &entry.small, &entry.tiny, &entry.speck}) {
            // An empty coarse or tiny is deliberately let through to BoundsOf, where it fails the
            // test.
            if (stand->vertices.empty() && stand != &entry.coarse && stand != &entry.tiny)
                continue;
            SCOPED_TRACE(testing::Message() << "built-in " << static_cast<int>(entry.mesh)
                                            << (stand == &entry.tiny    ? " tiny"
                                                : stand == &entry.small ? " small"
                                                : stand == &entry.speck ? " speck"
                                                                        : " coarse"));
            const Bounds got = BoundsOf(*stand);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(got.low[axis], expected.low[axis], 1e-4f) << "axis " << axis;
                EXPECT_NEAR(got.high[axis], expected.high[axis], 1e-4f) << "axis " << axis;
            }
            EXPECT_LE(stand->indices.size(), fine.indices.size());
            for (uint32_t index : stand->indices)
                ASSERT_LT(index, stand->vertices.size());
        }
        // Tiny may equal coarse as long as there is no small between them; with one, the counts
        // must fall strictly from coarse to small to tiny.
        EXPECT_LE(entry.tiny.indices.size(), entry.coarse.indices.size());
        if (!entry.small.indices.empty()) {
            EXPECT_LT(entry.tiny.indices.size(), entry.small.indices.size());
            EXPECT_LT(entry.small.indices.size(), entry.coarse.indices.size());
        }
        if (!entry.speck.indices.empty()) {
            EXPECT_LT(entry.speck.indices.size(), entry.tiny.indices.size());
        }
        EXPECT_LT(entry.coarse.indices.size(), fine.indices.size());
    }
}

} // namespace
} // namespace hh
