#pragma once

namespace hh::game {

/// What the player asks of a partner's entity: the partner implements it on its logic, so the player reaches a
/// partner through its record's entity id alone and skips a record whose entity has not appeared.
class PartnerControl {
public:
    /// Starts the partner's task cycle (it has just been unlocked).
    virtual void RunTasks() = 0;
    /// Shows (true) or hides the partner's panel camera while the player stands in the partners' zone.
    virtual void SetCameraActive(bool active) = 0;

protected:
    ~PartnerControl() = default;
};

} // namespace hh::game
