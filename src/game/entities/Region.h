#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

namespace hh::game {

class Character;

/// Turns a zone object into an enter/leave trigger for characters (the player and partners alike): a unit box
/// trigger under the object's own scale, so the zone's extent is its scale. Other colliders are ignored.
class Region final : public Behaviour {
public:
    /// Called with true when a character's collider enters the zone and false when it leaves; empty until the
    /// player installs it.
    std::function<void(bool entered)> OnPlayerEnter;
    /// The character the callback was installed for; once set, the zone tells only of that character, so a partner
    /// walking through changes nothing for the player. Null tells of every character.
    void SetPlayer(const Character* player) { m_Player = player; }
    const Character* Player() const { return m_Player; }

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void Tell(const Collider& other, bool entered) const;

    const Character* m_Player = nullptr;
};

} // namespace hh::game
