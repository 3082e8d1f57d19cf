#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "app/BotPointer.h"
#include "app/BotPresses.h"
#include "app/BotSteering.h"

namespace hh {
class GameObject;
class SceneCamera;
class World;
} // namespace hh
namespace hh::fw {
class FrameworkRoot;
}

namespace hh::game {
class DefaultGame;
class PartnerData;
class Player;
class RewardItemData;
class UIMainForm;
class Weight;
} // namespace hh::game

namespace hh::app {

/// Plays the game as a person would. It reads the level (weights, zones, records) to decide, and acts only as a
/// player can: it pushes the on-screen stick the player reads and taps the main form's buttons on screen, through
/// the UI, while the form shows them. It walks to the weights it can carry and drags them across the finish line,
/// lets go of a weight that has snagged and holds the delivery up, trains in the workout zone while Power pays for
/// a repetition, collects the battery, unlocks partners and buys partner and battery levels when they are cheap
/// against a repetition, claims power-ups placed near it and the random reward behind rewarded ads, and walks into
/// the next-level zone once it opens. Its choices depend on the game and its own seeded random numbers only.
class AutoplayBot {
public:
    explicit AutoplayBot(uint64_t seed) : m_Steering(seed) {}

    /// One frame's decision and input, before the world ticks.
    void Update(fw::FrameworkRoot& root);
    /// What the bot's taps came to so far.
    const BotPresses& Presses() const { return m_Presses; }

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
    /// The partner panel's unlock and upgrade buttons the bot wants, then its close control; true after a press.
    bool PressPartnerPanel(const game::Player& player, game::UIMainForm& form, float now);
    /// The release button of the group that holds a snagged weight; true after a press.
    bool PressRelease(const game::Player& player, const game::UIMainForm& form, float now);
    /// The watch-ad button's claim and the random reward popup, while a rewarded ad is ready; true after a press.
    bool PressRewards(const game::UIMainForm& form, float now);
    /// Taps a button if a finger could; a button that could not be tapped waits a while before the next try.
    TapOutcome Tap(BotButton kind, const GameObject* button, float now);
    /// The carried weight the delivery waits for in vain, once it has stalled long enough; null otherwise.
    const game::Weight* SnaggedWeight(const game::Player& player, float now);
    bool WantsUnlock(const game::Player& player, const game::PartnerData& partner) const;
    bool WantsUpgrade(const game::Player& player, const game::PartnerData& partner) const;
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
    World* m_World = nullptr;
    BotPresses m_Presses;
    /// Game time before which a button kind that could not be tapped is not tried again.
    std::array<float, kBotButtonKinds> m_RetryAt{};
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
    /// When the delivery began or last paid (the load shrank): a delivery that pays nothing for long has snagged.
    float m_DeliveryProgressAt = 0.0f;
    /// The snagged weight the bot is letting go of; 0 for none.
    int32_t m_ReleasingWeightId = 0;
    /// The bot closed the partner panel in the zone: it buys nothing there until it has walked away.
    bool m_PartnerPanelClosed = false;
    float m_LastPressAt = -1e9f;
    int32_t m_TriedPowerUpId = 0;
    /// The power-up whose watch-ad button the bot waits for, and since when.
    int32_t m_OfferedPowerUpId = 0;
    float m_PowerUpOfferedAt = 0.0f;
    float m_RandomRewardTakenAt = -1e9f;
};

} // namespace hh::app
