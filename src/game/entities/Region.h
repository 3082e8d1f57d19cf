#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

namespace hh::game {

/// Turns a zone object into an enter/leave trigger for characters (the player and partners alike): a unit box
/// trigger under the object's own scale, so the zone's extent is its scale. Other colliders are ignored.
class Region final : public Behaviour {
public:
    /// Called with true when a character's collider enters the zone and false when it leaves; empty until the
    /// player installs it.
    std::function<void(bool entered)> OnPlayerEnter;

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void Tell(const Collider& other, bool entered) const;
};

} // namespace hh::game
