/*
 * Forwards a behaviour's requests to its owner's world, passing `this` so that the world knows
 * whose routines to start or stop.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace hh {

Behaviour::~Behaviour() {
    // A negative index means it is not in the world's update list.
    if (m_UpdateIndex >= 0)
        GetWorld().UnregisterBehaviour(*this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (m_Enabled == enabled)
        return;
    // Set before the refresh, so the world sees the new state.
    m_Enabled = enabled;
    GetWorld().RefreshBehaviourState(*this);
}

bool Behaviour::IsActiveAndEnabled() const { return m_Enabled && !m_Destroyed && Owner().ActiveInHierarchy(); }

// m_Enabled is not checked: a disabled behaviour can still start routines.
RoutineId Behaviour::StartRoutine(Routine routine) {
    if (!Owner().ActiveInHierarchy() || m_Destroyed)
        return 0; // like the engine it stands in for: an inactive object cannot run routines
    return GetWorld().Routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) { GetWorld().Routines().Stop(id); }

void Behaviour::StopAllRoutines() { GetWorld().Routines().StopAll(this); }

Clock& Behaviour::Time() const { return GetWorld().GetClock(); }

Random& Behaviour::Rng() const { return GetWorld().GetRandom(); }

} // namespace hh
