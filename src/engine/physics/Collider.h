#pragma once
#include <initializer_list>
#include <string_view>

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"

class btCollisionShape;

namespace hh {

/// A collision shape on a scene object, placed by the object's transform (scale included). With a `Rigidbody` on
/// the same object it moves with physics; without one it is static, and moving its transform moves it. A trigger
/// takes part in no contacts and reports enter/exit instead; enter and exit need a rigid body on one side.
/// A collider disabled or destroyed inside a trigger leaves it without an exit.
class Collider : public Behaviour {
public:
    bool IsTrigger() const { return m_IsTrigger; }
    void SetTrigger(bool trigger);
    /// Offset of the shape's centre from the object's origin, in the object's local space.
    const glm::vec3& Centre() const { return m_Centre; }
    void SetCentre(const glm::vec3& centre);

    /// The shape in local space with the object's world scale applied (Bullet takes no non-uniform sphere).
    virtual btCollisionShape* MakeShape(const glm::vec3& worldScale) const = 0;

protected:
    Collider() = default;
    /// Tells the physics world that the shape or the trigger flag changed.
    void ShapeChanged();
    /// Refuses keys not in `keys` (the shape's own, "center" and "isTrigger") and reads the two every collider has.
    Status ReadCommonProperties(const nlohmann::json& properties, std::initializer_list<std::string_view> keys,
                                const LoadContext& at);

    void OnEnable() override;
    void OnDisable() override;

    bool m_IsTrigger = false;
    glm::vec3 m_Centre{0.0f};
};

} // namespace hh
