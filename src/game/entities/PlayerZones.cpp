// The player's zones, purchases, next level and power-ups.
#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "framework/entity/EntityManager.h"
#include "framework/entity/FrameworkEntity.h"
#include "game/common/Constant.h"
#include "game/common/EntitySerialId.h"
#include "game/common/GameEntry.h"
#include "game/common/GameSound.h"
#include "game/data/BatteryData.h"
#include "game/data/GuideSteps.h"
#include "game/data/PartnerData.h"
#include "game/data/PlayerData.h"
#include "game/data/RewardItemData.h"
#include "game/data/SaturatingMath.h"
#include "game/entities/EntityShowHooks.h"
#include "game/entities/PartnerControl.h"
#include "game/entities/Player.h"
#include "game/entities/Region.h"
#include "game/entities/RewardItem.h"
#include "game/ui/RewardOffers.h"
#include "game/ui/UIMainForm.h"

namespace hh::game {
namespace {

/// The shown partner entity of a record, or null when it has not appeared.
PartnerControl* PartnerEntityOf(const PartnerData& partner) {
    // An entity is shown under its record's own id, so that id finds it again. The cast gives null
    // when the entity's logic is some other type.
    const fw::EntityManager* entities = GameEntry::Entity();
    const fw::FrameworkEntity* entity = entities ? entities->GetEntity(partner.Id()) : nullptr;
    return entity ? dynamic_cast<PartnerControl*>(&entity->Logic()) : nullptr;
}

// Null when GameEntry has no world; the two helpers below then return their lower bound in place
// of a random draw.
Random* WorldRandom() {
    World* world = GameEntry::GetWorld();
    return world ? &world->GetRandom() : nullptr;
}

// The upper bound is left out of the draw: RandomInt(4, 7) gives 4, 5 or 6.
int RandomInt(int min, int maxExclusive) {
    Random* random = WorldRandom();
    return random ? random->Range(min, maxExclusive) : min;
}

float RandomFloat(float min, float max) {
    Random* random = WorldRandom();
    return random ? random->Range(min, max) : min;
}

void HideEntityIfShown(int32_t entityId) {
    fw::EntityManager* entities = GameEntry::Entity();
    if (entities && entities->HasEntity(entityId))
        entities->HideEntity(entityId);
}

// With no clock the time is 0, so CheckRewardItemExpire would then end only items whose expire
// time is negative.
float Now() {
    const Clock* clock = GameEntry::GetClock();
    return clock ? static_cast<float>(clock->Time()) : 0.0f;
}

} // namespace

// The callback captures this, so its connection goes through WhileShown and lasts only as long as
// the player's show. The player must be shown already: the handle of a character that is not shown
// leaves the region answering to every character.
void Player::SetUpWorkoutRegion(Region& region) {
    region.SetPlayer(*this);
    WhileShown(region.OnPlayerEnter.Connect([this](bool entered) {
        if (m_MainForm)
            m_MainForm->ShowWorkoutUI = entered;
    }));
}

void Player::SetUpPartnerRegion(Region& region) {
    region.SetPlayer(*this);
    WhileShown(region.OnPlayerEnter.Connect([this](bool entered) {
        for (const auto& partner : PartnerDatas)
            if (PartnerControl* entity = partner ? PartnerEntityOf(*partner) : nullptr)
                entity->SetCameraActive(entered);
        if (m_MainForm)
            m_MainForm->ShowParterUI(entered);
    }));
}

void Player::SetUpBatteryRegion(Region& region) {
    region.SetPlayer(*this);
    WhileShown(region.OnPlayerEnter.Connect([this](bool entered) {
        // False on leaving and for a battery still at level 0, so one value both hides the upgrade
        // panel and keeps the collection to the moment of entry.
        const bool owned = entered && BatteryData && BatteryData->Level() > 0;
        if (m_MainForm)
            m_MainForm->ShowBatteryUpgradeUI = owned;
        if (owned)
            CollectPower();
    }));
}

void Player::SetUpNextLevelRegion(Region& region) {
    region.SetPlayer(*this);
    WhileShown(region.OnPlayerEnter.Connect([this](bool entered) {
        if (entered)
            GoNextLevel();
    }));
}

// Null stands for an index out of range as well as for an empty slot, so callers need a single
// check.
PartnerData* Player::PartnerAt(int partnerIndex) const {
    if (partnerIndex < 0 || partnerIndex >= static_cast<int>(PartnerDatas.size()))
        return nullptr;
    return PartnerDatas[static_cast<size_t>(partnerIndex)].get();
}

void Player::UnlockPartner(int partnerIndex) {
    // Unlocking is paid in Strength: the partner's requirement must be reached.
    PartnerData* partner = PartnerAt(partnerIndex);
    // The sound is chosen before the flag is set below, since IsUnlocked would then be true and
    // the unlock would stay silent.
    if (partner && !partner->IsUnlocked())
        GameSound::Play(PlayerData()->Strength() >= partner->UnlockRequired() ? GameSound::PartnerUnlocked
                                                                               : GameSound::CannotAfford);
    // Strength is compared and not deducted: with 50 Strength and a requirement of 50 the partner
    // unlocks and the 50 remain.
    if (partner && PlayerData()->Strength() >= partner->UnlockRequired()) {
        partner->SetIsUnlocked(true);
        if (PartnerControl* entity = PartnerEntityOf(*partner))
            entity->RunTasks();
        // An unlock also tries to buy the first battery level. It still costs Power through Pay,
        // so the level stays 0 when the player is short.
        if (BatteryData && BatteryData->Level() == 0)
            BatteryUpgrade();
    }
    if (PlayerData()->GuideStep() == GuideSteps::Partner)
        SetGuideStep(GuideSteps::Over);
}

void Player::UpgradePartner(int partnerIndex) {
    PartnerData* partner = PartnerAt(partnerIndex);
    if (!partner)
        return;
    // Pay has already taken the Power when it returns true, so no early return may stand between
    // it and the strength gain.
    if (!Pay(partner->NextLevelPower())) {
        GameSound::Play(GameSound::CannotAfford);
        return;
    }
    GameSound::Play(GameSound::Purchase);
    partner->SetStrength(SaturatingAdd(partner->Strength(), 1));
}

void Player::GetPartnerReward(int partnerIndex) {
    PartnerData* partner = PartnerAt(partnerIndex);
    if (!partner)
        return;
    partner->AddRewardItem(std::make_shared<RewardItemData>(EntitySerialId::Next(), PartnerRewardTypeId));
}

// Silent by design of the split: UnlockPartner calls it as a side step, while the button's path
// adds the sounds in OnClickBatteryUpgrade.
void Player::BatteryUpgrade() {
    if (!BatteryData)
        return;
    if (Pay(BatteryData->NextLevelPower()))
        BatteryData->RaiseLevel();
}

void Player::OnClickBatteryUpgrade() {
    if (!BatteryData)
        return;
    // BatteryUpgrade returns nothing, so success is read from the level having risen.
    const int32_t before = BatteryData->Level();
    BatteryUpgrade();
    GameSound::Play(BatteryData->Level() > before ? GameSound::Purchase : GameSound::CannotAfford);
}

bool Player::Pay(int64_t cost) {
    // A negative cost is refused because subtracting it would add Power. The whole balance may be
    // spent: 30 Power and a cost of 30 leave 0, so the subtraction never goes below zero.
    if (cost < 0 || PlayerData()->Power() < cost)
        return false;
    UpdatePlayerPower(PlayerData()->Power() - cost, true);
    return true;
}

// Visual only as far as callers are concerned: they credit the Power themselves through
// UpdatePlayerPower.
void Player::ShowScatteredPowerUps(int count) {
    for (int i = 0; i < count; ++i) {
        // Drawn into named values because the order in which C++ evaluates call arguments is not
        // fixed. Both are drawn even without a main form, so the random sequence does not depend
        // on the UI.
        const float u = RandomFloat(-2.0f, 2.0f);
        const float v = RandomFloat(-2.0f, 2.0f);
        if (m_MainForm)
            m_MainForm->ShowGetPowerUI(CachedTransform().Position() + glm::vec3(u, 0.0f, v), 0);
    }
}

void Player::CollectPower() {
    if (!BatteryData || BatteryData->StoredPower() <= 0)
        return;
    ShowScatteredPowerUps(6);
    GameSound::Play(GameSound::BatteryCollected);
    // The stored amount is read before TakeAll; swapped, the sum would use what is left after the
    // taking.
    UpdatePlayerPower(SaturatingAdd(PlayerData()->Power(), BatteryData->StoredPower()), false);
    BatteryData->TakeAll();
}

void Player::GoNextLevel() {
    if (!PlayerData()->NextLevelAvailable() || !OnPlayerEnterNextLevel)
        return;
    // Settled before the callback runs, since that leaves the level.
    if (PlayerData()->GuideStep() == GuideSteps::NextLevel)
        SetGuideStep(GuideSteps::Over);
    // The callback leaves the level: take it first so a second entry in the same frame does nothing.
    std::function<void()> enterNextLevel = std::move(OnPlayerEnterNextLevel);
    // A moved-from std::function is valid but may hold anything, so it is emptied explicitly for
    // the check at the top to refuse a second entry.
    OnPlayerEnterNextLevel = nullptr;
    enterNextLevel();
}

void Player::GetRandomReward() {
    ShowScatteredPowerUps(12);
    const int64_t repetitions = RandomInt(4, 7);
    // With a next level price of 100 the reward is 400, 500 or 600. The saturating product cannot
    // wrap around on huge prices, and the max below turns a negative result into no reward.
    const int64_t reward = SaturatingMul(PlayerData()->NextLevelPower(), repetitions);
    UpdatePlayerPower(SaturatingAdd(PlayerData()->Power(), std::max<int64_t>(reward, 0)), false);
}

void Player::UpdateGenRewardItem(float elapseSeconds) {
    // Despite its name the countdown counts up. The call that crosses the interval only adds its
    // time, and the spawn follows on the next call: with an interval of 10, 9.99 becomes 10.01
    // first.
    if (m_GenRewardCountdown < PlayerData()->GenRewardItemInterval()) {
        m_GenRewardCountdown += elapseSeconds;
        return;
    }
    const int type = RandomInt(0, 3);
    // One timed item is kept at a time. The old one's offer is withdrawn here directly, without
    // waiting for its trigger to report an exit.
    if (m_CurrentActiveRewardItemData) {
        HideEntityIfShown(m_CurrentActiveRewardItemData->Id());
        m_CurrentActiveRewardItemData.reset();
        OnLeavePowerUpRegin();
    }
    // The + 1 makes PowerUpOffsetMax itself reachable, as the draw leaves out its upper bound.
    const int dx = RandomInt(PowerUpOffsetMin, PowerUpOffsetMax + 1);
    const int dz = RandomInt(PowerUpOffsetMin, PowerUpOffsetMax + 1);
    const glm::vec3 p = CachedTransform().Position();
    // The area is two-dimensional, so its y component bounds world z. Clamping brings a spot
    // beyond the edge back onto it, while the height stays the player's.
    const glm::vec3 position(std::clamp(p.x + static_cast<float>(dx), PowerUpAreaMin.x, PowerUpAreaMax.x), p.y,
                             std::clamp(p.z + static_cast<float>(dz), PowerUpAreaMin.y, PowerUpAreaMax.y));
    SpawnRewardItem(position, PowerUpTypeIdBase + type);
}

void Player::SpawnRewardItem(const glm::vec3& position, int32_t typeId) {
    // Reset here and not in UpdateGenRewardItem, so every spawn through this method restarts the
    // wait.
    m_GenRewardCountdown = 0.0f;
    auto item = std::make_shared<RewardItemData>(EntitySerialId::Next(), typeId);
    item->SetPosition(position);
    // Stored before the hook call, because the move there leaves the local pointer empty.
    m_CurrentActiveRewardItemData = item;
    EntityShowHooks::ShowRewardItem(std::move(item));
}

void Player::CheckRewardItemExpire() {
    const float now = Now();
    // Collected first, removed after: the map is not changed while it is walked.
    std::vector<std::shared_ptr<RewardItemData>> expired;
    for (const auto& [type, item] : PlayerData()->PowerUpDic())
        if (item && item->ExpireTime() < now)
            expired.push_back(item);
    // The vector shares ownership, so each record is still alive for its type to be read after the
    // map has dropped it. Several items ending together play one sound.
    for (const auto& item : expired) {
        PlayerData()->RemoveRewardItem(*item);
        SetBuffEffectActive(item->RewardTypeId(), false);
    }
    if (!expired.empty())
        GameSound::Play(GameSound::PowerUpExpired);
}

void Player::PickUpPowerUp(std::shared_ptr<RewardItemData> rewardItemData) {
    if (!rewardItemData)
        return;
    const int32_t id = rewardItemData->Id();
    const int64_t rewardType = rewardItemData->RewardTypeId();
    // Looked up before AddRewardItem changes the map. The copied pointer keeps the earlier
    // power-up of this kind alive for its countdown to be ended below.
    const auto running = PlayerData()->PowerUpDic().find(rewardType);
    const std::shared_ptr<RewardItemData> replaced =
        running != PlayerData()->PowerUpDic().end() ? running->second : nullptr;
    PlayerData()->AddRewardItem(rewardItemData);
    // The countdowns show the power-ups running now: one taken again restarts its kind's countdown.
    if (RewardOffers* offers = m_MainForm ? m_MainForm->Offers() : nullptr) {
        // Taking the very record that is already running must not end its own countdown.
        if (replaced && replaced != rewardItemData)
            offers->EndRewardItemUI(*replaced);
        offers->ShowRewardItemUI(rewardItemData);
    }
    // Matched by id, so taking a grid-spawned item leaves the timed one on the map.
    if (m_CurrentActiveRewardItemData && m_CurrentActiveRewardItemData->Id() == id) {
        m_CurrentActiveRewardItemData.reset();
        OnLeavePowerUpRegin();
    }
    // A grid-spawned item held by the form is withdrawn too, so one item cannot be claimed twice.
    if (m_MainForm && m_MainForm->PowerUpRewardItem == rewardItemData)
        m_MainForm->PowerUpRewardItem.reset();
    HideEntityIfShown(id);
    SetBuffEffectActive(rewardType, true);
    GameSound::Play(GameSound::PowerUpTaken);
    if (Tally)
        ++Tally->PowerUpsTaken;
}

void Player::OnEnterPowerUpRegin(RewardItem& rewardItem) {
    // The form shares the record and not the entity, so its offer does not depend on the entity
    // staying shown.
    if (m_MainForm)
        m_MainForm->PowerUpRewardItem = rewardItem.RewardItemData();
}

void Player::OnLeavePowerUpRegin() {
    if (m_MainForm)
        m_MainForm->PowerUpRewardItem.reset();
}

// Null for a kind without an effect, which SetBuffEffectActive passes over.
Transform* Player::BuffEffect(int64_t rewardType) const {
    switch (rewardType) {
    case Constant::RewardItemType::MoveSpeed: return m_BuffEffectGreen;
    case Constant::RewardItemType::LoadWeights: return m_BuffEffectYellow;
    case Constant::RewardItemType::GetPower: return m_BuffEffectPurple;
    default: return nullptr;
    }
}

void Player::SetBuffEffectActive(int64_t rewardType, bool active) {
    if (Transform* effect = BuffEffect(rewardType))
        effect->Owner().SetActive(active);
}

} // namespace hh::game
