#include "app/AutoplayBot.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/kits/InputAxes.h"
#include "engine/kits/Joystick.h"
#include "engine/nav/Navigation.h"
#include "engine/render/SceneCamera.h"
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
#include "game/flow/ProcedureMain.h"
#include "game/ui/UIMainForm.h"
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

game::DefaultGame* PlayingGame(fw::FrameworkRoot& root) {
    auto* main = root.Procedure().GetProcedure<game::ProcedureMain>();
    return main ? dynamic_cast<game::DefaultGame*>(main->GetGame(game::GameMode::Default)) : nullptr;
}

services::AdsManager* Ads() {
    services::QuorvelManager* publisher = services::QuorvelManager::instance;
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

} // namespace

void AutoplayBot::Update(fw::FrameworkRoot& root) {
    game::DefaultGame* game = PlayingGame(root);
    game::Player* player = game ? game->Player() : nullptr;
    game::UIMainForm* form = game ? game->MainForm() : nullptr;
    InputAxes* axes = game::GameEntry::Input();
    Joystick* stick = axes ? axes->Find(game::UIMainForm::JoystickName) : nullptr;
    World* world = game::GameEntry::GetWorld();
    if (!stick || !world)
        return;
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
    if (carried != m_CarriedAtLastPickUp) {
        if (carried > m_CarriedAtLastPickUp)
            m_LastPickUpAt = now;
        m_CarriedAtLastPickUp = carried;
    }
    if (carried == 0)
        m_Delivering = false;
    if (m_Delivering)
        return DeliveryGoal(game, player);

    if (carried == 0) {
        if (WantsPartnerPurchase(player))
            return zone(map.WorkoutZonePartner(), 0.8f);
        if (WantsBatteryUpgrade(player))
            return zone(map.BatteryZone(), 0.8f);
        if (WantsBatteryCollect(player) && !form.ShowBatteryUpgradeUI)
            return zone(map.BatteryZone(), 0.8f);
        if (data.CanWorkout())
            return zone(map.WorkoutZonePlayer(), 0.8f);
        if (const auto item = PowerUpToTake(player))
            return Goal{item->Position(), 0.3f};
    }

    game::Weight* target = WaitingWeight(m_TargetWeightId);
    if (target && now - m_TargetChosenAt > kTargetTimeout) {
        m_GivenUpWeightId = target->Id(); // not the same one again straight away
        target = nullptr;
    }
    if (target && !Fits(player, *target))
        target = nullptr;
    if (!target) {
        target = ChooseWeight(player);
        m_TargetWeightId = target ? target->Id() : 0;
        m_TargetChosenAt = now;
    }
    if (carried > 0 && (!target || now - m_LastPickUpAt > kDeliverAfterIdle)) {
        m_Delivering = true;
        m_DeliverSouth = true;
        return DeliveryGoal(game, player);
    }
    if (target)
        return Goal{target->CachedTransform().Position(), 0.0f};
    return std::nullopt;
}

game::Weight* AutoplayBot::ChooseWeight(const game::Player& player) const {
    fw::EntityManager* entities = game::GameEntry::Entity();
    if (!entities)
        return nullptr;
    const glm::vec3 at = player.CachedTransform().Position();
    game::Weight* best = nullptr;
    float bestScore = 0.0f;
    for (fw::FrameworkEntity* entity : entities->GetAllLoadedEntities()) {
        auto* weight = dynamic_cast<game::Weight*>(&entity->Logic());
        if (!weight || weight->Id() == m_GivenUpWeightId || !WaitingWeight(weight->Id()) || !Fits(player, *weight))
            continue;
        // Reward for the walk there; the walk back is about the same from every spawner area.
        const float score = static_cast<float>(weight->WeightData()->Reward()) /
                            (FlatDistance(at, weight->CachedTransform().Position()) + 6.0f);
        if (!best || score > bestScore) {
            best = weight;
            bestScore = score;
        }
    }
    return best;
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

bool AutoplayBot::WantsPartnerPurchase(const game::Player& player) const {
    const game::PlayerData& data = *player.PlayerData();
    for (const auto& partner : player.PartnerDatas) {
        if (!partner || !PartnerShown(*partner))
            continue;
        if (!partner->IsUnlocked() && data.Strength() >= partner->UnlockRequired())
            return true;
        const int64_t cost = partner->NextLevelPower();
        if (partner->IsUnlocked() && data.Power() >= cost && cost <= kPartnerUpgradeRepetitions * data.NextLevelPower())
            return true;
    }
    return false;
}

bool AutoplayBot::WantsBatteryUpgrade(const game::Player& player) const {
    const auto& battery = player.BatteryData;
    if (!battery || battery->Level() == 0)
        return false;
    const game::PlayerData& data = *player.PlayerData();
    const int64_t cost = battery->NextLevelPower();
    return data.Power() >= cost && cost <= kBatteryUpgradeRepetitions * data.NextLevelPower();
}

bool AutoplayBot::WantsBatteryCollect(const game::Player& player) const {
    const auto& battery = player.BatteryData;
    if (!battery || battery->Level() == 0 || battery->StoredPower() <= 0)
        return false;
    // Worth the walk once it pays for a couple of repetitions, or when it is full and the partners' work is lost.
    return battery->IsFull() || battery->StoredPower() >= 2 * player.PlayerData()->NextLevelPower();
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

void AutoplayBot::Press(game::Player& player, game::UIMainForm& form, float now) {
    if (now - m_LastPressAt < kPressInterval)
        return;
    const game::PlayerData& data = *player.PlayerData();
    const auto pressed = [&] { m_LastPressAt = now; };
    if (form.ShowWorkoutUI && data.CanWorkout() && data.WorkoutReady() && !form.TrainCooldownRunning()) {
        // The call the train button makes; the main form has no button object to press yet.
        form.OnTrainButtonClicked();
        return pressed();
    }
    if (form.PartnerPanelShown()) {
        for (int index = 0; index < static_cast<int>(player.PartnerDatas.size()); ++index) {
            const auto& partner = player.PartnerDatas[static_cast<size_t>(index)];
            if (!partner || !PartnerShown(*partner))
                continue;
            if (!partner->IsUnlocked() && data.Strength() >= partner->UnlockRequired()) {
                form.OnUnlockButtonClicked(index);
                return pressed();
            }
            const int64_t cost = partner->NextLevelPower();
            if (partner->IsUnlocked() && data.Power() >= cost &&
                cost <= kPartnerUpgradeRepetitions * data.NextLevelPower()) {
                form.OnUpgradeButtonClicked(index);
                return pressed();
            }
        }
    }
    if (form.ShowBatteryUpgradeUI && WantsBatteryUpgrade(player)) {
        form.OnBatteryUpgradeButtonClicked();
        return pressed();
    }
    if (form.PowerUpRewardItem && form.PowerUpRewardItem->Id() != m_TriedPowerUpId) {
        m_TriedPowerUpId = form.PowerUpRewardItem->Id();
        form.OnPickUpRewardClicked();
        return pressed();
    }
}

} // namespace hh::app
