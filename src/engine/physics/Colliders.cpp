/*
 * Turns the sizes of box, sphere and capsule colliders into Bullet shapes. Setters and Configure
 * store unscaled values and call ShapeChanged, which makes the physics world call MakeShape again
 * with the object's world scale. The setters assert on negative sizes, while Configure reports
 * them as a failed Status.
 */
#include "engine/physics/Colliders.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/core/Assert.h"
#include "engine/core/JsonProperties.h"
#include "engine/physics/BulletMath.h"

namespace hh {
namespace {

constexpr float kThinnest = 1e-3f; // Bullet shapes need some thickness

} // namespace

void BoxCollider::SetSize(const glm::vec3& size) {
    HH_ASSERT(glm::all(glm::greaterThanEqual(size, glm::vec3(0.0f))), "a box collider's size cannot be negative");
    m_Size = size;
    ShapeChanged();
}

btCollisionShape* BoxCollider::MakeShape(const glm::vec3& worldScale) const {
    // Bullet takes half extents: size 1 at scale 4 gives 2. A zero size is raised to kThinnest on
    // that axis.
    return new btBoxShape(ToBullet(glm::max(m_Size * worldScale * 0.5f, glm::vec3(kThinnest))));
}

Status BoxCollider::Configure(const nlohmann::json& properties, const LoadContext& at) {
    // The list must name each key read below as well, or a valid property would be refused as
    // unknown.
    if (Status s = ReadCommonProperties(properties, {"size", "center", "isTrigger"}, at); !s)
        return s;
    if (Status s = ReadProperty(properties, "size", m_Size, at); !s)
        return s;
    if (!glm::all(glm::greaterThanEqual(m_Size, glm::vec3(0.0f))))
        return at.Fail("size", "cannot be negative");
    // Reached only when every value has passed, so a refused configuration rebuilds nothing.
    ShapeChanged();
    return {};
}

void SphereCollider::SetRadius(float radius) {
    HH_ASSERT(radius >= 0.0f, "a sphere collider's radius cannot be negative");
    m_Radius = radius;
    ShapeChanged();
}

btCollisionShape* SphereCollider::MakeShape(const glm::vec3& worldScale) const {
    // Scale (1, 2, 3) turns radius 0.5 into 1.5, so the sphere covers the object along its longest
    // axis.
    const float scale = std::max({worldScale.x, worldScale.y, worldScale.z});
    return new btSphereShape(std::max(m_Radius * scale, kThinnest));
}

Status SphereCollider::Configure(const nlohmann::json& properties, const LoadContext& at) {
    if (Status s = ReadCommonProperties(properties, {"radius", "center", "isTrigger"}, at); !s)
        return s;
    if (Status s = ReadProperty(properties, "radius", m_Radius, at); !s)
        return s;
    if (!(m_Radius >= 0.0f))
        return at.Fail("radius", "cannot be negative");
    ShapeChanged();
    return {};
}

void CapsuleCollider::SetRadius(float radius) {
    HH_ASSERT(radius >= 0.0f, "a capsule collider's radius cannot be negative");
    m_Radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    HH_ASSERT(height >= 0.0f, "a capsule collider's height cannot be negative");
    m_Height = height;
    ShapeChanged();
}

btCollisionShape* MakeCapsuleShape(float radius, float height, const glm::vec3& worldScale) {
    const float scaledRadius = std::max(radius * std::max(worldScale.x, worldScale.z), kThinnest);
    // btCapsuleShape wants the length between the cap centres, not the total height. Radius 0.5
    // and height 2 at scale (1, 2, 3) give a radius of 1.5 and 4 - 3 = 1 of straight part. A
    // negative result becomes 0, which leaves a sphere.
    const float straight = std::max(height * worldScale.y - 2.0f * scaledRadius, 0.0f);
    return new btCapsuleShape(scaledRadius, straight);
}

Status ReadCapsuleProperties(const nlohmann::json& properties, float& radius, float& height, const LoadContext& at) {
    for (Status s : {ReadProperty(properties, "radius", radius, at), ReadProperty(properties, "height", height, at)})
        if (!s)
            return s;
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(radius >= 0.0f))
        return at.Fail("radius", "cannot be negative");
    if (!(height >= 0.0f))
        return at.Fail("height", "cannot be negative");
    return {};
}

btCollisionShape* CapsuleCollider::MakeShape(const glm::vec3& worldScale) const {
    return MakeCapsuleShape(m_Radius, m_Height, worldScale);
}

Status CapsuleCollider::Configure(const nlohmann::json& properties, const LoadContext& at) {
    if (Status s = ReadCommonProperties(properties, {"radius", "height", "center", "isTrigger"}, at); !s)
        return s;
    if (Status s = ReadCapsuleProperties(properties, m_Radius, m_Height, at); !s)
        return s;
    ShapeChanged();
    return {};
}

} // namespace hh
