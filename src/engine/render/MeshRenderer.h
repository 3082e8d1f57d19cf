#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Aabb.h"
#include "engine/render/BuiltinMeshNames.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderComponentTracker.h"
#include "engine/render/RenderFrame.h"

namespace hh {

/// Draws one mesh with one material under its object's transform.
///
/// JSON: {"type": "MeshRenderer", "mesh": "box", "colour": "#ff6655", "emission": [0, 0, 0], "alpha": 1,
///        "unlit": false, "castsShadow": true, "enabled": true}
/// "alpha" below 1 draws it see-through; without it the colour's own alpha ("#rrggbbaa") counts.
class MeshRenderer : public Component {
public:
    /// Reads the JSON properties above; errors name the file and the JSON path of the bad key.
    Status Configure(const nlohmann::json& properties, const LoadContext& at);

    /// A built-in mesh; its bounds come with it.
    void SetMesh(BuiltinMesh mesh);
    /// A mesh added to the renderer's library; `localBounds` are its vertices' bounds.
    void SetMesh(MeshId mesh, const Aabb& localBounds);
    MeshId Mesh() const { return m_Mesh; }
    const Aabb& LocalBounds() const { return m_LocalBounds; }

    Material& GetMaterial() { return m_Material; }
    const Material& GetMaterial() const { return m_Material; }
    void SetColour(glm::vec3 colour) { m_Material.baseColour = colour; }

    bool CastsShadow() const { return m_CastsShadow; }
    void SetCastsShadow(bool casts) { m_CastsShadow = casts; }
    /// A disabled renderer draws nothing; its object stays as it is.
    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }

    /// World-space box around the mesh as the object's transform places it now.
    Aabb Bounds() const;

private:
    MeshId m_Mesh = MeshIdOf(BuiltinMesh::Box);
    Aabb m_LocalBounds = BuiltinMeshBounds(BuiltinMesh::Box);
    Material m_Material;
    bool m_CastsShadow = true;
    bool m_Enabled = true;
    RenderComponentTracker m_Tracker;
};

} // namespace hh
