#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/MeshData.h"

namespace hh {

/// The built-in meshes, sized to fit a unit cube except capsule and cylinder (1 x 2 x 1, as scene tools
/// expect) and the plane (1 x 1 in XZ). Their ids are these values.
enum class BuiltinMesh : MeshId { Box = 1, RoundedBox, Capsule, Cylinder, Sphere, Plane, HexPrism, Torus };

constexpr MeshId MeshIdOf(BuiltinMesh mesh) { return static_cast<MeshId>(mesh); }
constexpr int kBuiltinMeshCount = 8;

/// The CPU copies of every mesh a renderer can draw; built-ins first, then user meshes by id.
class MeshLibrary {
public:
    MeshLibrary();

    /// Registers a mesh and returns its id; the renderer uploads it before the next frame. `shadowProxy` names a
    /// simpler mesh with the same silhouette to draw into the shadow map instead (0: the mesh itself).
    MeshId Add(MeshData mesh, MeshId shadowProxy = 0);
    /// The mesh with this id, or null for an id never handed out.
    const MeshData* Find(MeshId id) const;
    /// The mesh drawn into the shadow map for this one.
    MeshId ShadowMesh(MeshId id) const;
    size_t Count() const { return m_Meshes.size(); }
    /// Grows whenever a mesh is added, so a backend can tell when to upload.
    uint64_t Version() const { return m_Version; }

private:
    std::vector<MeshData> m_Meshes; // index = id - 1
    std::vector<MeshId> m_ShadowProxies;
    uint64_t m_Version = 0;
};

} // namespace hh
