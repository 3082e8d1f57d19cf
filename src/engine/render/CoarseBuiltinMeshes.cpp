#include "engine/render/CoarseBuiltinMeshes.h"

#include "engine/render/Meshes.h"

namespace hh {

std::vector<CoarseBuiltinMesh> CoarseBuiltinMeshes() {
    // The built-ins' sizes, with segment counts still multiples of four so the shapes reach their bounds.
    // Capsules, cylinders and the torus's ring are round across x and z.
    const glm::vec3 acrossXz{1.0f, 0.0f, 1.0f};
    std::vector<CoarseBuiltinMesh> meshes;
    meshes.push_back({BuiltinMesh::RoundedBox, MakeRoundedBox({1.0f, 1.0f, 1.0f}, 0.15f, 1), MakeBox({1.0f, 1.0f, 1.0f})});
    // A speck is a four-sided prism, ring or diamond: in the shadow map, and in view for a bar, ring or capsule.
    const MeshData prism = MakeCylinder(0.5f, 2.0f, 4);
    meshes.push_back({BuiltinMesh::Capsule, MakeCapsule(0.5f, 2.0f, 12, 8), MakeCapsule(0.5f, 2.0f, 8, 4), 0.0f,
                      acrossXz, {}, prism});
    meshes.push_back({BuiltinMesh::Cylinder, MakeCylinder(0.5f, 2.0f, 12), MakeCylinder(0.5f, 2.0f, 8), 0.0f,
                      acrossXz, {}, prism});
    meshes.push_back({BuiltinMesh::Sphere, MakeSphere(0.5f, 12, 8), MakeSphere(0.5f, 8, 4), 0.0f, glm::vec3(0.0f),
                      MakeSphere(0.5f, 8, 6), MakeSphere(0.5f, 4, 2)});
    meshes.push_back({BuiltinMesh::Plane, MakePlane({1.0f, 1.0f}, 1), MakePlane({1.0f, 1.0f}, 1), 4.0f});
    // Heads and kettlebells are mostly a sphere's and a torus's triangles: a middle step for them. Twelve sides round
    // the ring stray under two pixels from the circle up to 96 pixels across (tyres on the ground, seen aslant).
    meshes.push_back({BuiltinMesh::Torus, MakeTorus(0.375f, 0.125f, 16, 8), MakeTorus(0.375f, 0.125f, 8, 4), 0.0f,
                      acrossXz, MakeTorus(0.375f, 0.125f, 12, 8), MakeTorus(0.375f, 0.125f, 4, 4), 96.0f});
    return meshes;
}

MeshData ToplessBox() {
    MeshData box = MakeBox({1.0f, 1.0f, 1.0f});
    std::vector<uint32_t> kept;
    for (size_t i = 0; i + 2 < box.indices.size(); i += 3) {
        const uint32_t a = box.indices[i], b = box.indices[i + 1], c = box.indices[i + 2];
        if (box.vertices[a].normal.y < 0.5f || box.vertices[b].normal.y < 0.5f || box.vertices[c].normal.y < 0.5f)
            kept.insert(kept.end(), {a, b, c});
    }
    box.indices = std::move(kept);
    return box;
}

} // namespace hh
