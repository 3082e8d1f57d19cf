#include "engine/render/MeshLibrary.h"

#include "engine/core/Assert.h"
#include "engine/render/Meshes.h"

namespace hh {

MeshLibrary::MeshLibrary() {
    Add(MakeBox({1.0f, 1.0f, 1.0f}));
    Add(MakeRoundedBox({1.0f, 1.0f, 1.0f}, 0.15f, 3));
    Add(MakeCapsule(0.5f, 2.0f, 24, 12));
    Add(MakeCylinder(0.5f, 2.0f, 24));
    Add(MakeSphere(0.5f, 24, 16));
    Add(MakePlane({1.0f, 1.0f}, 1));
    Add(MakeHexPrism(0.5f, 1.0f));
    Add(MakeTorus(0.375f, 0.125f, 32, 12));
    HH_ASSERT(m_Meshes.size() == kBuiltinMeshCount, "built-in mesh list out of step with BuiltinMesh");
}

MeshId MeshLibrary::Add(MeshData mesh) {
    HH_ASSERT(mesh.indices.size() % 3 == 0, "a mesh index list must hold whole triangles");
    for (uint32_t index : mesh.indices)
        HH_ASSERT(index < mesh.vertices.size(), "a mesh index points past its vertices");
    m_Meshes.push_back(std::move(mesh));
    ++m_Version;
    return static_cast<MeshId>(m_Meshes.size());
}

const MeshData* MeshLibrary::Find(MeshId id) const {
    if (id == 0 || id > m_Meshes.size())
        return nullptr;
    return &m_Meshes[id - 1];
}

} // namespace hh
