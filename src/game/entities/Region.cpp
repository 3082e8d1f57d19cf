/*
 * Turns overlaps with a trigger box into OnPlayerEnter calls, once the collider proves to belong
 * to a character and to the show stored by SetPlayer.
 */
#include "game/entities/Region.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Colliders.h"
#include "game/common/ShownEntity.h"
#include "game/entities/Character.h"

namespace hh::game {

void Region::SetPlayer(const Character& player) { m_Player = player.ShownHandle(); }

// Resolved from the handle on each call, so no pointer outlives the character's show.
const Character* Region::Player() const { return FindShown<Character>(m_Player); }

void Region::Start() {
    auto& box = Owner().AddComponent<BoxCollider>();
    box.SetSize(glm::vec3(1.0f));
    box.SetTrigger(true);
}

void Region::OnTriggerEnter(Collider& other) { Tell(other, true); }

void Region::OnTriggerExit(Collider& other) { Tell(other, false); }

void Region::Tell(const Collider& other, bool entered) const {
    const Character* character = other.Owner().GetComponent<Character>();
    // A null handle skips the comparison and admits any character.
    if (!character || !OnPlayerEnter || (!m_Player.IsNull() && character->ShownHandle() != m_Player))
        return;
    OnPlayerEnter(entered);
}

} // namespace hh::game
