/*
 * Gives each attachment point an id that cables can look up later, and finds the rigid body a
 * cable should pull. The constructor registers the component in one shared table and the
 * destructor removes it.
 */
#include "engine/cable/CableBody.h"

#include "engine/core/GameObject.h"
#include "engine/core/JsonProperties.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace hh {
namespace {

SlotTable<CableBody>& Live() {
    // Built on first use, so it exists before the first CableBody registers.
    static SlotTable<CableBody> live;
    return live;
}

} // namespace

CableBody::CableBody() : m_Id(Live().Add(*this)) {}

CableBody::~CableBody() { Live().Remove(m_Id); }

CableBody* CableBody::Find(CableBodyId id) { return Live().Find(id); }

glm::vec3 CableBody::WorldPoint() const { return GetTransform().TransformPoint(m_Offset); }

Rigidbody* CableBody::PulledBody() const {
    // The search starts at the object itself and climbs, so the nearest rigid body wins.
    for (GameObject* object = &Owner(); object; object = object->Parent())
        if (Rigidbody* body = object->GetComponent<Rigidbody>())
            return body;
    return nullptr;
}

Status CableBody::Configure(const nlohmann::json& properties, const LoadContext& at) {
    if (Status s = RejectUnknownKeys(properties, {"offset"}, at); !s)
        return s;
    return ReadProperty(properties, "offset", m_Offset, at);
}

} // namespace hh
