#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "app/BotSteering.h"

namespace hh {
class SceneCamera;
}
namespace hh::fw {
class FrameworkRoot;
}

namespace hh::game {
class DefaultGame;
class Player;
class RewardItemData;
class UIMainForm;
class Weight;
} // namespace hh::game

namespace hh::app {

/// Plays the game as a person would. It reads the level (weights, zones, records) to decide, and acts only as a
/// player can: it pushes the on-screen stick the player reads and presses the main form's buttons while the form
/// offers them. It walks to the weights it can carry and drags them across the finish line, trains in the workout
/// zone while Power pays for a repetition, collects the battery, unlocks partners and buys partner and battery
/// levels when they are cheap against a repetition, claims power-ups placed near it and walks into the next-level
/// zone once it opens. Its choices depend on the game and its own seeded random numbers only.
class AutoplayBot {
public:
    explicit AutoplayBot(uint64_t seed) : m_Steering(seed) {}

    /// One frame's decision and input, before the world ticks.
    void Update(fw::FrameworkRoot& root);

private:
    /// Where to walk this frame and how close counts as there; none to stand still.
    struct Goal {
        glm::vec3 position{0.0f};
        float arrival = 0.5f;
    };

    std::optional<Goal> Decide(const game::DefaultGame& game, game::Player& player, game::UIMainForm& form,
                               float now);
    /// Presses whatever button the form offers that the bot wants now.
    void Press(game::Player& player, game::UIMainForm& form, float now);
    /// The waiting weight worth walking to: the most reward for the walk among those that still fit.
    game::Weight* ChooseWeight(const game::Player& player) const;
    /// A goal that drags the load across the finish line.
    Goal DeliveryGoal(const game::DefaultGame& game, const game::Player& player);
    bool WantsPartnerPurchase(const game::Player& player) const;
    bool WantsBatteryUpgrade(const game::Player& player) const;
    bool WantsBatteryCollect(const game::Player& player) const;
    /// The power-up placed near the player that the bot has not tried yet, or null.
    std::shared_ptr<game::RewardItemData> PowerUpToTake(const game::Player& player) const;
    void StartLevel(game::Player& player);

    BotSteering m_Steering;
    game::Player* m_Player = nullptr;
    int32_t m_LevelId = 0;
    const SceneCamera* m_Camera = nullptr;
    int32_t m_TargetWeightId = 0;
    int32_t m_GivenUpWeightId = 0;
    float m_TargetChosenAt = 0.0f;
    int64_t m_CarriedAtLastPickUp = 0;
    float m_LastPickUpAt = 0.0f;
    /// Delivery sweeps back and forth over the line until every weight has been paid.
    bool m_DeliverSouth = true;
    bool m_Delivering = false;
    float m_LastPressAt = -1e9f;
    int32_t m_TriedPowerUpId = 0;
};

} // namespace hh::app
