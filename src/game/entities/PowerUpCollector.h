#pragma once

namespace hh::game {

class RewardItem;

/// What a reward item's trigger talks to: the player implements it on its object, so a reward item offers itself
/// to the player alone (a partner walking through it changes nothing).
class PowerUpCollector {
public:
    /// The collector stepped onto the item; the main form may offer it now.
    virtual void OnEnterPowerUpRegin(RewardItem& rewardItem) = 0;
    /// The collector stepped off an item; the form's offer goes.
    virtual void OnLeavePowerUpRegin() = 0;

protected:
    ~PowerUpCollector() = default;
};

} // namespace hh::game
