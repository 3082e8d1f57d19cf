/*
 * Passes an agent's requests on to its world's Navigation, which holds the mesh and the crowd; the
 * agent itself keeps its settings and m_Slot. Navigation is looked up anew on each call, so an
 * agent in a world without one still answers, with false, zero or no effect. Enabling joins the
 * crowd and disabling leaves it. Changed settings are stored first and then pushed through
 * SettingsChanged.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/JsonProperties.h"
#include "engine/nav/Navigation.h"

namespace hh {

void NavMeshAgent::SetSpeed(float speed) {
    m_Speed = speed;
    SettingsChanged();
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    m_Acceleration = acceleration;
    SettingsChanged();
}

bool NavMeshAgent::SetDestination(const glm::vec3& destination) {
    Navigation* navigation = Navigation::Of(GetWorld());
    return navigation && navigation->SetDestination(*this, destination);
}

void NavMeshAgent::ResetPath() {
    if (Navigation* navigation = Navigation::Of(GetWorld()))
        navigation->ResetPath(*this);
}

bool NavMeshAgent::PathPending() const {
    const Navigation* navigation = Navigation::Of(GetWorld());
    return navigation && navigation->PathPending(*this);
}

bool NavMeshAgent::HasPath() const {
    const Navigation* navigation = Navigation::Of(GetWorld());
    return navigation && navigation->HasPath(*this);
}

// Zero also stands for no path and no Navigation, so it does not prove arrival by itself.
float NavMeshAgent::RemainingDistance() const {
    const Navigation* navigation = Navigation::Of(GetWorld());
    return navigation ? navigation->RemainingDistance(*this) : 0.0f;
}

glm::vec3 NavMeshAgent::Velocity() const {
    const Navigation* navigation = Navigation::Of(GetWorld());
    return navigation ? navigation->Velocity(*this) : glm::vec3(0.0f);
}

// The slot is written by Navigation alone, when it places or removes the agent.
bool NavMeshAgent::IsOnNavMesh() const { return m_Slot >= 0; }

bool NavMeshAgent::Warp(const glm::vec3& position) {
    Navigation* navigation = Navigation::Of(GetWorld());
    // A disabled agent must not reach Navigation::Warp, which would take a crowd slot for it. Its
    // object goes to the exact position, without snapping to the mesh, and OnEnable joins from
    // there.
    if (!navigation || !IsActiveAndEnabled()) {
        GetTransform().SetPosition(position);
        return false;
    }
    return navigation->Warp(*this, position);
}

Status NavMeshAgent::Configure(const nlohmann::json& properties, const LoadContext& at) {
    if (Status s = RejectUnknownKeys(properties, {"speed", "acceleration", "stoppingDistance", "radius", "height"}, at);
        !s)
        return s;
    // All five reads run while the list is built; the loop then reports the first failure in this
    // order.
    for (Status s : {ReadProperty(properties, "speed", m_Speed, at),
                     ReadProperty(properties, "acceleration", m_Acceleration, at),
                     ReadProperty(properties, "stoppingDistance", m_StoppingDistance, at),
                     ReadProperty(properties, "radius", m_Radius, at), ReadProperty(properties, "height", m_Height, at)})
        if (!s)
            return s;
    // Written as a negated comparison so that NaN is refused too. Zero passes here but not for the
    // radius and height below.
    for (auto [key, value] : {std::pair{"speed", m_Speed}, {"acceleration", m_Acceleration},
                              {"stoppingDistance", m_StoppingDistance}})
        if (!(value >= 0.0f))
            return at.Fail(key, "cannot be negative");
    for (auto [key, value] : {std::pair{"radius", m_Radius}, {"height", m_Height}})
        if (!(value > 0.0f))
            return at.Fail(key, "must be above 0");
    SettingsChanged();
    return {};
}

// Refresh skips an agent without a slot; nothing is lost, as its settings are read again when it
// is placed.
void NavMeshAgent::SettingsChanged() {
    if (Navigation* navigation = Navigation::Of(GetWorld()))
        navigation->Refresh(*this);
}

// Without a Navigation nothing happens here; one created later collects the enabled agents in its
// constructor.
void NavMeshAgent::OnEnable() {
    if (Navigation* navigation = Navigation::Of(GetWorld()))
        navigation->Join(*this);
}

void NavMeshAgent::OnDisable() {
    if (Navigation* navigation = Navigation::Of(GetWorld()))
        navigation->Leave(*this);
}

} // namespace hh
