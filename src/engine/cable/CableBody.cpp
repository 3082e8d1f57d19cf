#include "engine/cable/CableBody.h"

#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/JsonProperties.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace hh {
namespace {

std::unordered_map<CableBodyId, CableBody*>& Live() {
    static std::unordered_map<CableBodyId, CableBody*> live;
    return live;
}

CableBodyId NextId() {
    static uint32_t last = 0;
    return static_cast<CableBodyId>(++last);
}

} // namespace

CableBody::CableBody() : m_Id(NextId()) { Live()[m_Id] = this; }

CableBody::~CableBody() { Live().erase(m_Id); }

CableBody* CableBody::Find(CableBodyId id) {
    auto found = Live().find(id);
    return found == Live().end() ? nullptr : found->second;
}

glm::vec3 CableBody::WorldPoint() const { return GetTransform().TransformPoint(m_Offset); }

Rigidbody* CableBody::PulledBody() const {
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
