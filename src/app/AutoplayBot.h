#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "app/BotDeliveryWatch.h"
#include "app/BotPointer.h"
#include "app/BotPresses.h"
#include "app/BotSteering.h"
#include "app/BotSwap.h"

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
/// lets go of its cheapest weights when that makes room for one that pays clearly more, lets go of a weight that has
/// snagged and holds the delivery up, trains in the workout zone while Power pays for a repetition, collects the
/// battery, unlocks partners and buys partner and battery levels when they are cheap against a repetition, claims
/// power-ups placed near it and the random reward behind rewarded ads, and walks into the next-level zone once it
/// opens. Its choices depend on the game and its own seeded random numbers only.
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
    /// The release button a swap needs next, else that of the group holding a snagged weight; true after a press.
    bool PressRelease(const game::Player& player, const game::UIMainForm& form, float now);
    /// One tap on the release button of the group of the given kind.
    TapOutcome TapRelease(const game::Player& player, const game::UIMainForm& form, int32_t typeId, float now);
    /// The watch-ad button's claim and the random reward popup, while a rewarded ad is ready; true after a press.
    bool PressRewards(const game::UIMainForm& form, float now);
    /// Taps a button if a finger could; a button that could not be tapped waits a while before the next try.
    TapOutcome Tap(BotButton kind, const GameObject* button, float now);
    /// While a full-screen ad is up nothing else can be touched: waits it out and taps its close button. False
    /// when no ad is up.
    bool WatchAd(float realNow);
    /// The carried weight the delivery waits for in vain, once it has stalled long enough; null otherwise.
    const game::Weight* SnaggedWeight(const game::Player& player, float now);
    bool WantsUnlock(const game::Player& player, const game::PartnerData& partner) const;
    bool WantsUpgrade(const game::Player& player, const game::PartnerData& partner) const;
    /// The waiting weights the bot could take: not given up, with room left in their kind's count.
    std::vector<WeightOffer> Offers(const game::Player& player) const;
    /// The waiting weight worth walking to: the most reward for the walk among those that still fit.
    game::Weight* ChooseWeight(const game::Player& player, float now) const;
    /// Starts a swap when letting go of cheap weights makes room for one that beats `target` (which fits, or null).
    bool ConsiderSwap(const game::Player& player, const game::Weight* target, float now);
    /// Where a swap under way walks: up to its weight while room is being made, then onto it. None once it ended.
    std::optional<Goal> SwapGoal(const game::Player& player, float now);
    /// The releases that still make room for the swap's weight as the load stands now, while the swap still pays.
    std::optional<Swap> SwapStillPays(const game::Player& player, const game::Weight& weight, float now);
    void EndSwap(float now);
    bool Resting(int32_t typeId, float now) const;
    /// The kinds resting now; forgets those whose rest is over.
    std::vector<int32_t> RestingKinds(float now);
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
    /// Real time of the last tap on an ad's close button (game time stands still under an ad).
    float m_AdCloseTriedAt = -1e9f;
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
    /// A delivery that has paid nothing for this long holds a snagged weight, which the bot lets go.
    static constexpr float kReleaseAfterStall = 8.0f;
    BotDeliveryWatch m_DeliveryWatch{kReleaseAfterStall};
    /// The snagged weight the bot is letting go of; 0 for none.
    int32_t m_ReleasingWeightId = 0;
    /// The weight a swap under way makes room for (0 for none), and when it began.
    int32_t m_SwapWeightId = 0;
    float m_SwapStartedAt = 0.0f;
    /// Taps on release buttons the swap may still make.
    int32_t m_SwapReleasesLeft = 0;
    /// The swap has let go of something: a load it emptied is no reason to stop.
    bool m_SwapReleased = false;
    /// When a fitting target was last weighed against a swap.
    float m_SwapCheckedAt = -1e9f;
    /// A kind let go of for a swap is not taken again before this game time, so the bot never takes back what it
    /// dropped.
    struct RestingKind {
        int32_t typeId = 0;
        float until = 0.0f;
    };
    std::vector<RestingKind> m_RestingKinds;
    /// The bot closed the partner panel in the zone: it buys nothing there until it has walked away.
    bool m_PartnerPanelClosed = false;
    float m_LastPressAt = -1e9f;
    int32_t m_TriedPowerUpId = 0;
    /// The power-up the bot walks to, and since when: one it cannot reach is left lying.
    int32_t m_SoughtPowerUpId = 0;
    float m_PowerUpSoughtAt = 0.0f;
    /// The power-up whose watch-ad button the bot waits for, and since when.
    int32_t m_OfferedPowerUpId = 0;
    float m_PowerUpOfferedAt = 0.0f;
    float m_RandomRewardTakenAt = -1e9f;
};

} // namespace hh::app
