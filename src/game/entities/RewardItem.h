#pragma once
#include <memory>

#include "game/common/Entity.h"
#include "game/data/RewardItemData.h"

namespace hh::game {

/// A power-up on the map. Shown, it pops up from nothing and rises to height 1; the player stepping onto it has
/// the main form offer it, stepping off withdraws the offer. It stays until it is taken, missed or replaced.
class RewardItem final : public Entity {
public:
    /// Seconds the pop-up's growth to full size takes.
    static constexpr float PopScaleDuration = 1.0f;
    /// Seconds the rise to RestHeight takes.
    static constexpr float PopRiseDuration = 0.8f;
    /// World height the item floats at.
    static constexpr float RestHeight = 1.0f;

    /// The shown record, or null before the first show.
    const std::shared_ptr<game::RewardItemData>& RewardItemData() const { return m_RewardItemData; }
    void SetRewardItemData(std::shared_ptr<game::RewardItemData> data) { m_RewardItemData = std::move(data); }

protected:
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    /// Scale from 0 to 1 joined with the rise, both out-back.
    void OnSpawned();

    std::shared_ptr<game::RewardItemData> m_RewardItemData;
};

} // namespace hh::game
