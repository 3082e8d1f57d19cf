#pragma once
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SlotTable.h"

namespace hh {

class CableBody;
class Rigidbody;

/// Names a cable body across objects without holding a pointer to it: a destroyed body's id finds nothing, also once
/// a new body took its slot.
using CableBodyId = SlotHandle<CableBody>;

/// A point on an object that cables attach to: a character's hand, a weight. A cable pulls the rigid body on the
/// same object, or on the nearest parent with one; a body without one only leads.
class CableBody final : public Component {
public:
    CableBody();
    ~CableBody() override;

    CableBodyId Id() const { return m_Id; }
    /// The live cable body with this id, or null once it is destroyed.
    static CableBody* Find(CableBodyId id);

    /// Where cables attach, in the object's local space.
    const glm::vec3& Offset() const { return m_Offset; }
    void SetOffset(const glm::vec3& offset) { m_Offset = offset; }
    glm::vec3 WorldPoint() const;
    /// The rigid body cables pull, or null.
    Rigidbody* PulledBody() const;

    /// JSON: {"offset": [x, y, z]}.
    Status Configure(const nlohmann::json& properties, const LoadContext& at);

private:
    CableBodyId m_Id;
    glm::vec3 m_Offset{0.0f};
};

} // namespace hh
