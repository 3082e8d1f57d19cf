#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider.h"

namespace hh {

/// An upright capsule of total `height`, its radius scaled by the larger of x and z, its height by y; shorter than
/// its two caps it is a sphere.
btCollisionShape* MakeCapsuleShape(float radius, float height, const glm::vec3& worldScale);
/// Reads a capsule's "radius" and "height", neither of which may be negative.
Status ReadCapsuleProperties(const nlohmann::json& properties, float& radius, float& height, const LoadContext& at);

/// A box of `Size` (full extents) around the centre.
class BoxCollider final : public Collider {
public:
    const glm::vec3& Size() const { return m_Size; }
    void SetSize(const glm::vec3& size);
    btCollisionShape* MakeShape(const glm::vec3& worldScale) const override;
    /// JSON: {"size": [x, y, z], "center": [x, y, z], "isTrigger": bool}.
    Status Configure(const nlohmann::json& properties, const LoadContext& at);

private:
    glm::vec3 m_Size{1.0f};
};

/// A sphere; a non-uniform scale uses its largest axis.
class SphereCollider final : public Collider {
public:
    float Radius() const { return m_Radius; }
    void SetRadius(float radius);
    btCollisionShape* MakeShape(const glm::vec3& worldScale) const override;
    /// JSON: {"radius": r, "center": [x, y, z], "isTrigger": bool}.
    Status Configure(const nlohmann::json& properties, const LoadContext& at);

private:
    float m_Radius = 0.5f;
};

/// An upright capsule of total `Height` (caps included): the character's shape. Scale: the larger of x and z for
/// the radius, y for the height.
class CapsuleCollider final : public Collider {
public:
    float Radius() const { return m_Radius; }
    float Height() const { return m_Height; }
    void SetRadius(float radius);
    void SetHeight(float height);
    btCollisionShape* MakeShape(const glm::vec3& worldScale) const override;
    /// JSON: {"radius": r, "height": h, "center": [x, y, z], "isTrigger": bool}.
    Status Configure(const nlohmann::json& properties, const LoadContext& at);

private:
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
};

} // namespace hh
