#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CallbackSlot.h"
#include "framework/entity/EntityHandle.h"

namespace hh::game {

class Character;

/// Turns a zone object into an enter/leave trigger for characters (the player and partners alike): a unit box
/// trigger under the object's own scale, so the zone's extent is its scale. Other colliders are ignored.
class Region final : public Behaviour {
public:
    /// Called with true when a character's collider enters the zone and false when it leaves; empty until the
    /// player installs it (connected while the player is shown).
    CallbackSlot<void(bool entered)> OnPlayerEnter;
    /// The character the callback was installed for, by its show's handle; once set, the zone tells only of that
    /// show of that character, so a partner walking through changes nothing for the player. Unset, or set to a
    /// character that is not shown, it tells of every character.
    void SetPlayer(const Character& player);
    /// The shown character it tells of, or null.
    const Character* Player() const;

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void Tell(const Collider& other, bool entered) const;

    fw::EntityHandle m_Player;
};

} // namespace hh::game
