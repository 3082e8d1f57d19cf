/*
 * Keeps meshes in a growing list whose position gives the id, so id 1 is element 0 and 0 means no
 * mesh. The constructor fills the first ids with the built-ins, and later calls to Add continue
 * from there. A second list, grown in step, holds the mesh each one casts its shadow with.
 */
#include "engine/render/MeshLibrary.h"

#include "engine/core/Assert.h"
#include "engine/render/Meshes.h"

namespace hh {

MeshLibrary::MeshLibrary() {
    // The order must follow BuiltinMesh, since each id comes from the position alone.
    Add(MakeBox({1.0f, 1.0f, 1.0f}));
    // Its shadow is a box's shadow, for a tenth of the triangles.
    Add(MakeRoundedBox({1.0f, 1.0f, 1.0f}, 0.15f, 2), MeshIdOf(BuiltinMesh::Box));
    Add(MakeCapsule(0.5f, 2.0f, 18, 10));
    Add(MakeCylinder(0.5f, 2.0f, 18));
    Add(MakeSphere(0.5f, 18, 12));
    Add(MakePlane({1.0f, 1.0f}, 1));
    Add(MakeHexPrism(0.5f, 1.0f));
    Add(MakeTorus(0.375f, 0.125f, 24, 10));
    HH_ASSERT(m_Meshes.size() == kBuiltinMeshCount, "built-in mesh list out of step with BuiltinMesh");
}

MeshId MeshLibrary::Add(MeshData mesh, MeshId shadowProxy) {
    HH_ASSERT(shadowProxy == 0 || Find(shadowProxy) != nullptr, "a shadow proxy must be added before its mesh");
    HH_ASSERT(mesh.indices.size() % 3 == 0, "a mesh index list must hold whole triangles");
    for (uint32_t index : mesh.indices)
        HH_ASSERT(index < mesh.vertices.size(), "a mesh index points past its vertices");
    m_Meshes.push_back(std::move(mesh));
    auto id = static_cast<MeshId>(m_Meshes.size());
    // Storing the mesh's own id for 0 lets ShadowMesh return its entry unconditionally.
    m_ShadowProxies.push_back(shadowProxy ? shadowProxy : id);
    ++m_Version;
    return id;
}

MeshId MeshLibrary::ShadowMesh(MeshId id) const {
    HH_ASSERT(Find(id) != nullptr, "shadow mesh of an unknown mesh id");
    return m_ShadowProxies[id - 1];
}

const MeshData* MeshLibrary::Find(MeshId id) const {
    if (id == 0 || id > m_Meshes.size())
        return nullptr;
    // Points into the vector, so a later Add may invalidate it.
    return &m_Meshes[id - 1];
}

} // namespace hh
