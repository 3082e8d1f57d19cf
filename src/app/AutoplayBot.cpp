#include "app/AutoplayBot.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "app/BotBudget.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/kits/InputAxes.h"
#include "engine/kits/Joystick.h"
#include "engine/nav/Navigation.h"
#include "engine/render/SceneCamera.h"
#include "engine/ui/Button.h"
#include "framework/FrameworkRoot.h"
#include "framework/entity/EntityManager.h"
#include "framework/entity/FrameworkEntity.h"
#include "game/common/GameEntry.h"
#include "game/data/BatteryData.h"
#include "game/data/LevelData.h"
#include "game/data/PartnerData.h"
#include "game/data/PlayerData.h"
#include "game/data/RewardItemData.h"
#include "game/data/WeightData.h"
#include "game/entities/Level.h"
#include "game/entities/Map.h"
#include "game/entities/Partner.h"
#include "game/entities/Player.h"
#include "game/entities/Weight.h"
#include "game/flow/DefaultGame.h"
#include "game/flow/PlayingGame.h"
#include "game/ui/PartnerForm.h"
#include "game/ui/PartnerPanel.h"
#include "game/ui/PowerUpButton.h"
#include "game/ui/RandomRewardUI.h"
#include "game/ui/RewardOffers.h"
#include "game/ui/UIMainForm.h"
#include "sdk/mediation/AdOverlay.h"
#include "sdk/mediation/MediationSdk.h"
#include "services/ads/AdsManager.h"
#include "services/core/QuorvelManager.h"

namespace hh::app {
namespace {

/// A person does not tap faster than this.
constexpr float kPressInterval = 0.15f;
/// Power-ups farther than this from the player are left lying.
constexpr float kPowerUpReach = 12.0f;
/// A load not added to for this long goes to the finish line as it is.
constexpr float kDeliverAfterIdle = 15.0f;
/// A target weight not reached in this time is given up (it may sit behind something).
constexpr float kTargetTimeout = 8.0f;
/// Upgrades are bought when they cost no more than this many workout repetitions.
constexpr int64_t kPartnerUpgradeRepetitions = 1;
constexpr int64_t kBatteryUpgradeRepetitions = 2;
/// How far beyond the finish line's centre the delivery sweep walks, on either side.
constexpr float kDeliverySweep = 3.5f;
/// A button that could not be tapped (covered, off screen) is tried again after this long.
constexpr float kRetryAfterRefusal = 1.0f;
/// A power-up stood on whose watch-ad button does not show up in this time is left lying.
constexpr float kClaimTimeout = 3.0f;
/// Beyond this distance from the partner zone the bot is out of it (the zone is 7 by 5 units).
constexpr float kPartnerZoneLeft = 6.0f;
/// A fitting target is weighed against making room for a better weight this often.
constexpr float kSwapCheckInterval = 1.0f;
/// While room is being made the bot waits this far from the weight: touching it before it fits does not take it.
constexpr float kSwapStandOff = 3.0f;
/// The bot lets go of weights for a swap only once it stands by its weight: room made on the way fills with weights
/// it sweeps up, and a weight someone else takes first costs nothing.
constexpr float kSwapReleaseReach = kSwapStandOff + 0.5f;
/// A swap whose weight is not taken in this time is given up.
constexpr float kSwapTimeout = 12.0f;
/// A kind let go of for a swap is not taken again for this long.
constexpr float kReleasedKindRest = 20.0f;
/// A swap lets go of at most this many weights beyond those it planned: the load changes on the way (a weight swept
/// up, one paid on the line), but a spawner refilling around the player must not keep it releasing.
constexpr int32_t kSpareReleases = 1;
/// A person tapping one button over and over does it about this fast.
constexpr float kReleaseTapInterval = 0.3f;
/// A person takes the random reward now and then, not every time it shows: each one is a full-screen ad.
constexpr float kRandomRewardPause = 60.0f;

services::AdsManager* Ads() {
    services::QuorvelManager* publisher = services::QuorvelManager::instance();
    return publisher ? publisher->adsManager : nullptr;
}

game::Weight* WaitingWeight(int32_t entityId) {
    fw::EntityManager* entities = game::GameEntry::Entity();
    fw::FrameworkEntity* entity = entities && entityId ? entities->GetEntity(entityId) : nullptr;
    auto* weight = entity ? dynamic_cast<game::Weight*>(&entity->Logic()) : nullptr;
    if (!weight || !weight->WeightData() || weight->WeightData()->IsPickedUp() || !weight->Owner().ActiveInHierarchy())
        return nullptr;
    return weight;
}

/// Whether the record's partner entity has appeared: only then does its panel buy anything worth having.
bool PartnerShown(const game::PartnerData& partner) {
    const fw::EntityManager* entities = game::GameEntry::Entity();
    const fw::FrameworkEntity* entity = entities ? entities->GetEntity(partner.Id()) : nullptr;
    return entity && dynamic_cast<const game::Partner*>(&entity->Logic());
}

bool Fits(const game::Player& player, const game::Weight& weight) {
    const game::WeightData& record = *weight.WeightData();
    return player.CanCarryMore(record.Weight()) && player.CanAddWeight(record.TypeId());
}

/// The load as a swap weighs it.
std::vector<CarriedGroup> Load(const game::Player& player) {
    std::vector<CarriedGroup> load;
    for (const auto& group : player.CurrentWeights()) {
        const game::WeightData& record = *group.front()->WeightData();
        load.push_back(
            CarriedGroup{record.TypeId(), record.Weight(), record.Reward(), static_cast<int32_t>(group.size())});
    }
    return load;
}

/// The index of the group of the given kind, or -1.
int GroupOf(const game::Player& player, int32_t typeId) {
    const auto& groups = player.CurrentWeights();
    for (size_t index = 0; index < groups.size(); ++index)
        if (!groups[index].empty() && groups[index].front()->WeightData()->TypeId() == typeId)
            return static_cast<int>(index);
    return -1;
}

} // namespace

void AutoplayBot::Update(fw::FrameworkRoot& root) {
    game::DefaultGame* game = game::DefaultGameOf(root);
    game::Player* player = game ? game->Player() : nullptr;
    game::UIMainForm* form = game ? game->MainForm() : nullptr;
    InputAxes* axes = game::GameEntry::Input();
    Joystick* stick = axes ? axes->Find(game::UIMainForm::JoystickName) : nullptr;
    World* world = game::GameEntry::GetWorld();
    if (!stick || !world)
        return;
    m_World = world;
    if (WatchAd(static_cast<float>(world->GetClock().UnscaledTime()))) {
        stick->SetGamepadAxes(0.0f, 0.0f);
        return;
    }
    if (!player || !form || !player->PlayerData() || !game->Level() || !game->Level()->Map() ||
        form->PlayerData != player->PlayerData()) {
        stick->SetGamepadAxes(0.0f, 0.0f);
        m_Player = nullptr;
        return;
    }
    if (player != m_Player || !game->LevelData() || game->LevelData()->Id() != m_LevelId) {
        StartLevel(*player);
        m_LevelId = game->LevelData() ? game->LevelData()->Id() : 0;
        // The camera lives as long as the level scene; searching the scene for it every frame costs more than the
        // whole bot.
        m_Camera = SceneCamera::FindMain(*world);
    }
    const float now = static_cast<float>(world->GetClock().Time());
    const std::optional<Goal> goal = Decide(*game, *player, *form, now);
    glm::vec2 deflection(0.0f);
    if (goal) {
        const Navigation* navigation = Navigation::Of(*world);
        deflection = m_Steering.Steer(navigation ? navigation->Mesh() : nullptr, m_Camera,
                                      player->CachedTransform().Position(), goal->position, goal->arrival, now);
    }
    stick->SetGamepadAxes(deflection.x, deflection.y);
    Press(*player, *form, now);
}

void AutoplayBot::StartLevel(game::Player& player) {
    m_Player = &player;
    m_Steering.Reset();
    m_TargetWeightId = 0;
    m_GivenUpWeightId = 0;
    m_Delivering = false;
    m_CarriedAtLastPickUp = 0;
    m_LastPickUpAt = 0.0f;
    m_TriedPowerUpId = 0;
    m_OfferedPowerUpId = 0;
    m_SoughtPowerUpId = 0;
    m_ReleasingWeightId = 0;
    m_SwapWeightId = 0;
    m_SwapCheckedAt = -1e9f;
    m_RestingKinds.clear();
    m_PartnerPanelClosed = false;
}

std::optional<AutoplayBot::Goal> AutoplayBot::Decide(const game::DefaultGame& game, game::Player& player,
                                                     game::UIMainForm& form, float now) {
    const game::PlayerData& data = *player.PlayerData();
    const game::Map& map = *game.Level()->Map();
    const auto zone = [](const Transform* place, float arrival) -> std::optional<Goal> {
        if (!place)
            return std::nullopt;
        return Goal{place->Position(), arrival};
    };

    if (data.NextLevelAvailable())
        return zone(map.NextLevelZone(), 0.3f);
    // A repetition under way holds the player anyway; between repetitions it stays while Power pays for more.
    if (data.IsTrainning() && (!data.WorkoutReady() || form.TrainCooldownRunning()))
        return std::nullopt;
    if (form.ShowWorkoutUI && data.CanWorkout())
        return std::nullopt;

    const int64_t carried = player.GetTotalMass();
    if (carried > m_CarriedAtLastPickUp)
        m_LastPickUpAt = now;
    m_CarriedAtLastPickUp = carried;
    m_DeliveryWatch.Observe(carried, now);
    if (carried == 0)
        m_Delivering = false;
    if (m_PartnerPanelClosed && map.WorkoutZonePartner() &&
        FlatDistance(map.WorkoutZonePartner()->Position(), player.CachedTransform().Position()) > kPartnerZoneLeft)
        m_PartnerPanelClosed = false;
    if (m_Delivering)
        return DeliveryGoal(game, player);
    if (m_SwapWeightId)
        if (const std::optional<Goal> goal = SwapGoal(player, now))
            return goal;

    if (carried == 0) {
        if (WantsPartnerPurchase(player))
            return zone(map.WorkoutZonePartner(), 0.8f);
        if (WantsBatteryUpgrade(player))
            return zone(map.BatteryZone(), 0.8f);
        if (WantsBatteryCollect(player) && !form.ShowBatteryUpgradeUI)
            return zone(map.BatteryZone(), 0.8f);
        if (data.CanWorkout())
            return zone(map.WorkoutZonePlayer(), 0.8f);
        if (const auto item = PowerUpToTake(player)) {
            if (item->Id() != m_SoughtPowerUpId) {
                m_SoughtPowerUpId = item->Id();
                m_PowerUpSoughtAt = now;
            }
            if (now - m_PowerUpSoughtAt <= kTargetTimeout)
                return Goal{item->Position(), 0.3f};
            m_TriedPowerUpId = item->Id(); // out of reach: left lying
        }
    }

    game::Weight* target = WaitingWeight(m_TargetWeightId);
    if (target && now - m_TargetChosenAt > kTargetTimeout) {
        m_GivenUpWeightId = target->Id(); // not the same one again straight away
        target = nullptr;
    }
    if (target && !Fits(player, *target))
        target = nullptr;
    if (!target) {
        target = ChooseWeight(player, now);
        m_TargetWeightId = target ? target->Id() : 0;
        m_TargetChosenAt = now;
    }
    const bool idle = now - m_LastPickUpAt > kDeliverAfterIdle;
    // A full load (nothing fits) is weighed against a swap at once, before it leaves for the line.
    if (carried > 0 && !idle && (!target || now - m_SwapCheckedAt >= kSwapCheckInterval) &&
        ConsiderSwap(player, target, now))
        return SwapGoal(player, now);
    if (carried > 0 && (!target || idle)) {
        m_Delivering = true;
        m_DeliverSouth = true;
        m_DeliveryWatch.Start(carried, now);
        return DeliveryGoal(game, player);
    }
    if (target)
        return Goal{target->CachedTransform().Position(), 0.0f};
    return std::nullopt;
}

std::vector<WeightOffer> AutoplayBot::Offers(const game::Player& player) const {
    std::vector<WeightOffer> offers;
    fw::EntityManager* entities = game::GameEntry::Entity();
    if (!entities)
        return offers;
    const glm::vec3 at = player.CachedTransform().Position();
    for (fw::FrameworkEntity* entity : entities->GetAllLoadedEntities()) {
        auto* weight = dynamic_cast<game::Weight*>(&entity->Logic());
        if (!weight || weight->Id() == m_GivenUpWeightId || !WaitingWeight(weight->Id()))
            continue;
        const game::WeightData& record = *weight->WeightData();
        if (player.CanAddWeight(record.TypeId()))
            offers.push_back(WeightOffer{weight->Id(), record.TypeId(), record.Weight(), record.Reward(),
                                         FlatDistance(at, weight->CachedTransform().Position())});
    }
    return offers;
}

game::Weight* AutoplayBot::ChooseWeight(const game::Player& player, float now) const {
    const WeightOffer* best = nullptr;
    float bestScore = 0.0f;
    const std::vector<WeightOffer> offers = Offers(player);
    for (const WeightOffer& offer : offers) {
        if (!player.CanCarryMore(offer.mass) || Resting(offer.typeId, now))
            continue;
        const float score = TripScore(offer.reward, offer.distance);
        if (!best || score > bestScore) {
            best = &offer;
            bestScore = score;
        }
    }
    return best ? WaitingWeight(best->weightId) : nullptr;
}

bool AutoplayBot::Resting(int32_t typeId, float now) const {
    return std::any_of(m_RestingKinds.begin(), m_RestingKinds.end(),
                       [&](const RestingKind& kind) { return kind.typeId == typeId && now < kind.until; });
}

std::vector<int32_t> AutoplayBot::RestingKinds(float now) {
    std::erase_if(m_RestingKinds, [&](const RestingKind& kind) { return now >= kind.until; });
    std::vector<int32_t> resting;
    for (const RestingKind& kind : m_RestingKinds)
        resting.push_back(kind.typeId);
    return resting;
}

bool AutoplayBot::ConsiderSwap(const game::Player& player, const game::Weight* target, float now) {
    m_SwapCheckedAt = now;
    const float toBeat =
        target ? TripScore(target->WeightData()->Reward(),
                           FlatDistance(player.CachedTransform().Position(), target->CachedTransform().Position()))
               : 0.0f;
    const std::optional<Swap> swap =
        ChooseSwap(player.PlayerData()->MaxWeight(), Load(player), Offers(player), RestingKinds(now), toBeat);
    if (!swap)
        return false;
    m_SwapWeightId = swap->weightId;
    m_SwapStartedAt = now;
    m_SwapReleasesLeft = kSpareReleases;
    m_SwapReleased = false;
    for (const Release& release : swap->releases)
        m_SwapReleasesLeft += release.count;
    m_TargetWeightId = 0;
    return true;
}

std::optional<Swap> AutoplayBot::SwapStillPays(const game::Player& player, const game::Weight& weight, float now) {
    const game::WeightData& record = *weight.WeightData();
    const WeightOffer offer{weight.Id(), record.TypeId(), record.Weight(), record.Reward(), 0.0f};
    return ChooseSwap(player.PlayerData()->MaxWeight(), Load(player), std::span(&offer, 1), RestingKinds(now), 0.0f);
}

std::optional<AutoplayBot::Goal> AutoplayBot::SwapGoal(const game::Player& player, float now) {
    const int32_t id = m_SwapWeightId;
    const game::Weight* weight = WaitingWeight(id);
    // Taken, gone to someone else, or the load went over the line before any of it was let go: nothing to swap.
    if (!weight || (player.GetTotalMass() == 0 && !m_SwapReleased)) {
        EndSwap(now);
        return std::nullopt;
    }
    const Goal goal{weight->CachedTransform().Position(), 0.0f};
    if (now - m_SwapStartedAt <= kSwapTimeout) {
        if (Fits(player, *weight))
            return goal;
        // The load changes on the way (a weight swept up, one paid on the line): the room still to make is worked
        // out again each time.
        if (m_SwapReleasesLeft > 0 && SwapStillPays(player, *weight, now))
            return Goal{goal.position, kSwapStandOff};
    }
    m_GivenUpWeightId = id;
    EndSwap(now);
    return std::nullopt;
}

void AutoplayBot::EndSwap(float now) {
    m_SwapWeightId = 0;
    m_TargetWeightId = 0;
    m_TargetChosenAt = now;
}

AutoplayBot::Goal AutoplayBot::DeliveryGoal(const game::DefaultGame& game, const game::Player& player) {
    const Transform* line = game.Level()->Map()->FinishZone();
    const glm::vec3 centre = line ? line->Position() : glm::vec3(0.0f);
    const glm::vec3 at = player.CachedTransform().Position();
    // Cross the line where the player is closest to it, away from its ends, and sweep on until every weight is paid.
    const float x = std::clamp(at.x, centre.x - 4.0f, centre.x + 4.0f);
    const glm::vec3 south(x, centre.y, centre.z - kDeliverySweep);
    const glm::vec3 north(x, centre.y, centre.z + kDeliverySweep);
    const glm::vec3& goal = m_DeliverSouth ? south : north;
    if (FlatDistance(at, goal) < 0.6f)
        m_DeliverSouth = !m_DeliverSouth;
    return Goal{m_DeliverSouth ? south : north, 0.0f};
}

bool AutoplayBot::WantsUnlock(const game::Player& player, const game::PartnerData& partner) const {
    return PartnerShown(partner) && !partner.IsUnlocked() && player.PlayerData()->Strength() >= partner.UnlockRequired();
}

bool AutoplayBot::WantsUpgrade(const game::Player& player, const game::PartnerData& partner) const {
    const game::PlayerData& data = *player.PlayerData();
    const int64_t cost = partner.NextLevelPower();
    return PartnerShown(partner) && partner.IsUnlocked() && data.Power() >= cost &&
           CheapBesideTraining(cost, kPartnerUpgradeRepetitions, data.NextLevelPower());
}

bool AutoplayBot::WantsPartnerPurchase(const game::Player& player) const {
    if (m_PartnerPanelClosed)
        return false;
    for (const auto& partner : player.PartnerDatas)
        if (partner && (WantsUnlock(player, *partner) || WantsUpgrade(player, *partner)))
            return true;
    return false;
}

bool AutoplayBot::WantsBatteryUpgrade(const game::Player& player) const {
    const auto& battery = player.BatteryData;
    if (!battery || battery->Level() == 0)
        return false;
    const game::PlayerData& data = *player.PlayerData();
    const int64_t cost = battery->NextLevelPower();
    return data.Power() >= cost && CheapBesideTraining(cost, kBatteryUpgradeRepetitions, data.NextLevelPower());
}

bool AutoplayBot::WantsBatteryCollect(const game::Player& player) const {
    const auto& battery = player.BatteryData;
    if (!battery || battery->Level() == 0)
        return false;
    return WorthCollecting(battery->StoredPower(), battery->IsFull(), player.PlayerData()->NextLevelPower());
}

std::shared_ptr<game::RewardItemData> AutoplayBot::PowerUpToTake(const game::Player& player) const {
    const auto& item = player.CurrentActiveRewardItemData();
    services::AdsManager* ads = Ads();
    if (!item || item->Id() == m_TriedPowerUpId || !ads || !ads->IsRewardedAdReady())
        return nullptr;
    if (FlatDistance(item->Position(), player.CachedTransform().Position()) > kPowerUpReach)
        return nullptr;
    return item;
}

bool AutoplayBot::WatchAd(float realNow) {
    services::QuorvelManager* publisher = services::QuorvelManager::instance();
    if (!publisher)
        return false;
    const sdk::AdOverlay& overlay = publisher->Mediation().Overlay();
    if (!overlay.FullscreenShown())
        return false;
    // Closed before its countdown runs out, a rewarded ad pays nothing.
    const GameObject* close = overlay.CloseButton();
    if (!close || overlay.Remaining() > 0.0f || realNow - m_AdCloseTriedAt < kPressInterval)
        return true;
    m_AdCloseTriedAt = realNow;
    if (BotPointer(*m_World).Tap(*close) == TapOutcome::Pressed)
        m_Presses.Count(BotButton::AdClose);
    else
        ++m_Presses.notPressable;
    return true;
}

TapOutcome AutoplayBot::Tap(BotButton kind, const GameObject* button, float now) {
    if (!button || !m_World)
        return TapOutcome::Hidden;
    float& retryAt = m_RetryAt[static_cast<size_t>(kind)];
    if (now < retryAt)
        return TapOutcome::Covered; // refused a moment ago; a person would not hammer at it
    const TapOutcome outcome = BotPointer(*m_World).Tap(*button);
    switch (outcome) {
    case TapOutcome::Pressed:
        m_Presses.Count(kind);
        m_LastPressAt = now;
        break;
    case TapOutcome::Hidden:
    case TapOutcome::Disabled:
        break; // not offered yet: the form shows its buttons on its own fixed step
    case TapOutcome::OffScreen:
    case TapOutcome::Covered:
        ++m_Presses.notPressable;
        retryAt = now + kRetryAfterRefusal;
        break;
    }
    return outcome;
}

void AutoplayBot::Press(game::Player& player, game::UIMainForm& form, float now) {
    if (now - m_LastPressAt < kPressInterval)
        return;
    const game::PlayerData& data = *player.PlayerData();
    const game::MainFormWidgets& widgets = form.Widgets();
    if (form.ShowWorkoutUI && data.CanWorkout() && data.WorkoutReady() && !form.TrainCooldownRunning() &&
        Tap(BotButton::Train, widgets.m_TrainButton, now) == TapOutcome::Pressed)
        return;
    if (form.PartnerPanelShown() && PressPartnerPanel(player, form, now))
        return;
    if (form.ShowBatteryUpgradeUI && WantsBatteryUpgrade(player) &&
        Tap(BotButton::BatteryUpgrade, widgets.m_BatteryUpgradeButton, now) == TapOutcome::Pressed)
        return;
    if (PressRelease(player, form, now))
        return;
    PressRewards(form, now);
}

bool AutoplayBot::PressPartnerPanel(const game::Player& player, game::UIMainForm& form, float now) {
    const game::PartnerForm* panels = form.PartnerPanels();
    if (!panels)
        return false;
    bool waiting = false;
    bool refused = false;
    for (size_t index = 0; index < player.PartnerDatas.size() && index < panels->m_PartnerPanels.size(); ++index) {
        const auto& partner = player.PartnerDatas[index];
        const game::PartnerPanel* panel = panels->m_PartnerPanels[index];
        if (!partner || !panel)
            continue;
        const bool unlock = WantsUnlock(player, *partner);
        if (!unlock && !WantsUpgrade(player, *partner))
            continue;
        const TapOutcome outcome = unlock ? Tap(BotButton::PartnerUnlock, panel->m_UnlockButton, now)
                                          : Tap(BotButton::PartnerUpgrade, panel->m_UpgradeButton, now);
        if (outcome == TapOutcome::Pressed)
            return true;
        (outcome == TapOutcome::Hidden || outcome == TapOutcome::Disabled ? waiting : refused) = true;
    }
    // A wanted button the panel has yet to show is worth waiting for; otherwise the panel has served (or cannot be
    // used) and goes, and the bot does its shopping here again only after walking away.
    if (waiting && !refused)
        return false;
    if (!panels->closeControl || Tap(BotButton::PartnerClose, &panels->closeControl->Owner(), now) != TapOutcome::Pressed)
        return false;
    m_PartnerPanelClosed = true;
    return true;
}

const game::Weight* AutoplayBot::SnaggedWeight(const game::Player& player, float now) {
    const glm::vec3 at = player.CachedTransform().Position();
    const game::Weight* farthest = nullptr;
    for (const auto& group : player.CurrentWeights())
        for (const game::Weight* weight : group) {
            if (weight->Id() == m_ReleasingWeightId)
                return weight;
            if (!farthest || FlatDistance(at, weight->CachedTransform().Position()) >
                                 FlatDistance(at, farthest->CachedTransform().Position()))
                farthest = weight;
        }
    m_ReleasingWeightId = 0;
    if (!m_Delivering || !farthest || !m_DeliveryWatch.Stalled(now))
        return nullptr;
    // The weight trailing farthest behind is the one caught on something; the others cross the line with the player.
    m_ReleasingWeightId = farthest->Id();
    m_DeliveryWatch.Rewind(now);
    return farthest;
}

TapOutcome AutoplayBot::TapRelease(const game::Player& player, const game::UIMainForm& form, int32_t typeId,
                                   float now) {
    const int index = GroupOf(player, typeId);
    const std::vector<GameObject*>& buttons = form.ReleaseButtons();
    if (index < 0 || static_cast<size_t>(index) >= buttons.size())
        return TapOutcome::Hidden;
    return Tap(BotButton::Release, buttons[static_cast<size_t>(index)], now);
}

bool AutoplayBot::PressRelease(const game::Player& player, const game::UIMainForm& form, float now) {
    if (const game::Weight* weight = WaitingWeight(m_SwapWeightId)) {
        if (Fits(player, *weight) || m_SwapReleasesLeft == 0 || now - m_LastPressAt < kReleaseTapInterval ||
            FlatDistance(player.CachedTransform().Position(), weight->CachedTransform().Position()) > kSwapReleaseReach)
            return false;
        const std::optional<Swap> swap = SwapStillPays(player, *weight, now);
        if (!swap)
            return false;
        const int32_t typeId = swap->releases.front().typeId;
        if (TapRelease(player, form, typeId, now) != TapOutcome::Pressed)
            return false;
        --m_SwapReleasesLeft;
        m_SwapReleased = true;
        std::erase_if(m_RestingKinds, [&](const RestingKind& kind) { return kind.typeId == typeId; });
        m_RestingKinds.push_back(RestingKind{typeId, now + kReleasedKindRest});
        return true;
    }
    const game::Weight* snagged = SnaggedWeight(player, now);
    if (!snagged)
        return false;
    const auto& groups = player.CurrentWeights();
    const std::vector<GameObject*>& buttons = form.ReleaseButtons();
    for (size_t index = 0; index < groups.size() && index < buttons.size(); ++index)
        if (std::find(groups[index].begin(), groups[index].end(), snagged) != groups[index].end())
            // A tap lets go of the group's last weight: the snagged one goes after those behind it in the group.
            return Tap(BotButton::Release, buttons[index], now) == TapOutcome::Pressed;
    return false;
}

bool AutoplayBot::PressRewards(const game::UIMainForm& form, float now) {
    const game::RewardOffers* offers = form.Offers();
    services::AdsManager* ads = Ads();
    if (!offers || !ads || !ads->IsRewardedAdReady() || offers->IsAdOpen())
        return false;
    const auto& item = form.PowerUpRewardItem;
    const game::PowerUpButton* watchAd = offers->m_WatchAdButton;
    if (item && item->Id() != m_TriedPowerUpId && watchAd && watchAd->claimControl) {
        if (item->Id() != m_OfferedPowerUpId) {
            m_OfferedPowerUpId = item->Id();
            m_PowerUpOfferedAt = now;
        }
        const TapOutcome outcome = Tap(BotButton::PowerUpClaim, &watchAd->claimControl->Owner(), now);
        // One claim per power-up; one the bot cannot claim in a while is given up, so it does not stand there.
        if (outcome == TapOutcome::Pressed || now - m_PowerUpOfferedAt > kClaimTimeout)
            m_TriedPowerUpId = item->Id();
        if (outcome == TapOutcome::Pressed)
            return true;
    }
    const game::RandomRewardUI* popup = offers->m_RandomRewardUI;
    if (!popup || !popup->control || now - m_RandomRewardTakenAt < kRandomRewardPause)
        return false;
    if (Tap(BotButton::RandomReward, &popup->control->Owner(), now) != TapOutcome::Pressed)
        return false;
    m_RandomRewardTakenAt = now;
    return true;
}

} // namespace hh::app
