/*
 * Turns JSON properties into a mesh, a material and flags, and places the mesh's bounds in the
 * world. Configure stops at the first error and returns it. The mesh is set before the other
 * properties are read, so a later error leaves the new mesh in place.
 */
#include "engine/render/MeshRenderer.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/JsonProperties.h"

namespace hh {

Status MeshRenderer::Configure(const nlohmann::json& properties, const LoadContext& at) {
    if (Status s = RejectUnknownKeys(properties,
                                     {"mesh", "colour", "emission", "alpha", "unlit", "castsShadow", "enabled"}, at);
        !s)
        return s;
    std::string meshName;
    if (Status s = ReadProperty(properties, "mesh", meshName, at); !s)
        return s;
    if (!meshName.empty()) {
        const std::optional<BuiltinMesh> mesh = BuiltinMeshFromName(meshName);
        if (!mesh)
            return at.Fail("mesh", fmt::format("unknown mesh '{}' (one of {})", meshName, BuiltinMeshNameList()));
        SetMesh(*mesh);
    }
    // Both start from the material because they are written back whole below.
    glm::vec4 colour(m_Material.baseColour, m_Material.alpha);
    glm::vec4 emission(m_Material.emission, 1.0f);
    float alpha = -1.0f;
    // The list is built before the loop runs, so every read happens even if an earlier one fails;
    // the loop then returns the first failure in this order.
    for (Status s : {ReadColor(properties, "colour", colour, at), ReadColor(properties, "emission", emission, at),
                     ReadProperty(properties, "alpha", alpha, at),
                     ReadProperty(properties, "unlit", m_Material.unlit, at),
                     ReadProperty(properties, "castsShadow", m_CastsShadow, at),
                     ReadProperty(properties, "enabled", m_Enabled, at)})
        if (!s)
            return s;
    if (properties.contains("alpha") && (alpha < 0.0f || alpha > 1.0f))
        return at.Fail("alpha", "must be within 0..1");
    m_Material.baseColour = glm::vec3(colour);
    m_Material.emission = glm::vec3(emission);
    // An explicit alpha wins over the colour's own.
    m_Material.alpha = properties.contains("alpha") ? alpha : colour.a;
    return {};
}

void MeshRenderer::SetMesh(BuiltinMesh mesh) { SetMesh(MeshIdOf(mesh), BuiltinMeshBounds(mesh)); }

// Id and bounds change together, as Bounds trusts the stored box.
void MeshRenderer::SetMesh(MeshId mesh, const Aabb& localBounds) {
    m_Mesh = mesh;
    m_LocalBounds = localBounds;
}

// Computed on each call, so it follows a moved object without any refresh.
Aabb MeshRenderer::Bounds() const { return m_LocalBounds.Transformed(Owner().GetTransform().LocalToWorld()); }

} // namespace hh
