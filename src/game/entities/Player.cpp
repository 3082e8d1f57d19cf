/*
 * Runs the user's character: it walks by the joystick, earns Power from deliveries and spends it
 * on workout repetitions that raise Strength. OnShow looks up the child objects and the main form
 * and connects the form's signals, so clicks arrive as direct calls while OnUpdate does the work
 * of each frame. Movement runs before animation because it sets the ground speed and running flag
 * for that frame. A repetition spans two calls: OnClickWorkout starts it and OnBackSquatComplete
 * charges for it, linked by m_RepetitionPending, which StopWorkout clears to cancel. Gains in
 * Strength, deliveries and refused weights also move the guide step that UpdateGuide turns into an
 * arrow.
 */
#include "game/entities/Player.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/kits/InputAxes.h"
#include "engine/kits/Joystick.h"
#include "engine/physics/CharacterController.h"
#include "engine/core/World.h"
#include "engine/render/SceneCamera.h"
#include "framework/ui/UIManager.h"
#include "game/common/Constant.h"
#include "game/common/GameEntry.h"
#include "game/common/GameSound.h"
#include "game/data/GuideSteps.h"
#include "game/data/LevelData.h"
#include "game/data/PlayerData.h"
#include "game/data/SaturatingMath.h"
#include "game/data/WeightData.h"
#include "game/entities/CharacterHUD.h"
#include "game/entities/ObjectLayers.h"
#include "game/entities/Weight.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormId.h"
#include "game/ui/UIMainForm.h"
#include "services/ads/AdsManager.h"
#include "services/core/QuorvelManager.h"

namespace hh::game {
namespace {

// Returns null for a missing child, which SetActive below accepts, so a model may lack any of
// these children.
Transform* ChildTransform(const GameObject& owner, std::string_view name) {
    GameObject* child = owner.Find(name);
    return child ? &child->GetTransform() : nullptr;
}

void SetActive(Transform* transform, bool active) {
    if (transform)
        transform->Owner().SetActive(active);
}

// Null without a UI manager, without the form, or when the form is of another type; callers have
// to check.
UIMainForm* FindMainForm() {
    const fw::UIManager* ui = GameEntry::UI();
    return ui ? dynamic_cast<UIMainForm*>(UIExtension::GetUIForm(*ui, UIFormId::MainForm)) : nullptr;
}

} // namespace

void Player::OnShow(const fw::UserData& userData) {
    Character::OnShow(userData);
    // The whole hierarchy goes first and the HUD second; the other way round, a HUD attached below
    // the player would end up on the player's layer.
    SetLayerRecursively(Owner(), Constant::Layer::PlayerLayerId());
    if (game::CharacterHUD* hud = CharacterHUD())
        SetLayerRecursively(hud->Owner(), Constant::Layer::DefaultLayerId());
    m_GuideArrow = ChildTransform(Owner(), "GuideArrowRoot");
    m_BuffEffectGreen = ChildTransform(Owner(), "BuffEffectGreen");
    m_BuffEffectYellow = ChildTransform(Owner(), "BuffEffectYellow");
    m_BuffEffectPurple = ChildTransform(Owner(), "BuffEffectPurple");
    for (Transform* effect : {m_BuffEffectGreen, m_BuffEffectYellow, m_BuffEffectPurple})
        SetActive(effect, false);
    m_CharacterController = Owner().GetComponent<CharacterController>();
    // From here on, state left by an earlier show of the same object is cleared, so no old
    // countdown, reward item or half-finished repetition carries over.
    m_GenRewardCountdown = 0.0f;
    m_CurrentActiveRewardItemData.reset();
    m_RepetitionPending = false;
    m_GroundSpeed = 0.0f;
    m_MainForm = FindMainForm();
    if (m_MainForm) {
        // The form gets its data before its signals are connected, so a click handler finds both
        // sides set up.
        m_MainForm->PlayerData = PlayerData();
        BindMainForm();
    }
}

void Player::OnHide(bool isShutdown, const fw::UserData& userData) {
    // The form outlives the level's player; the slots it installed there leave with its show (Entity::OnHide).
    m_MainForm = nullptr;
    OnPlayerEnterNextLevel = nullptr;
    Character::OnHide(isShutdown, userData);
}

// The lambdas capture this, so each connection is tied to the current show through WhileShown;
// otherwise the longer-lived form could call a player that is gone. Requires a non-null
// m_MainForm.
void Player::BindMainForm() {
    UIMainForm& form = *m_MainForm;
    WhileShown(form.OnClickSummon.Connect([this](int32_t weightTypeId) { SummonWeight(weightTypeId); }));
    WhileShown(form.OnClickRelease.Connect([this](int index) { ReleaseOneWeight(index); }));
    WhileShown(form.OnClickTrain.Connect([this] { OnClickWorkout(); }));
    WhileShown(form.OnClickBatteryUpgrade.Connect([this] { OnClickBatteryUpgrade(); }));
    WhileShown(form.OnClickPartnerUnlock.Connect([this](int index) { UnlockPartner(index); }));
    WhileShown(form.OnClickPartnerUpgrade.Connect([this](int index) { UpgradePartner(index); }));
    WhileShown(form.OnClickPartnerReward.Connect([this](int index) { GetPartnerReward(index); }));
    WhileShown(form.OnPickUpReward.Connect(
        [this](std::shared_ptr<RewardItemData> item) { PickUpPowerUp(std::move(item)); }));
    WhileShown(form.OnClickNextLevel.Connect([this] { GoNextLevel(); }));
    WhileShown(form.OnRandomReward.Connect([this] { GetRandomReward(); }));
}

void Player::OnUpdate(float elapsed, float realElapsed) {
    Character::OnUpdate(elapsed, realElapsed);
    // The steps below dereference PlayerData without checking it again.
    if (!PlayerData())
        return;
    PlayerMovement(elapsed);
    UpdateAnimation();
    // The model is put back on the player's position after the move. During training it is left
    // where it stands.
    if (Transform* human = Human(); human && !PlayerData()->IsTrainning())
        human->SetPosition(CachedTransform().Position());
    UpdateGrowth();
    UpdateGenRewardItem(elapsed);
    CheckRewardItemExpire();
    UpdateGuide();
}

glm::vec2 Player::ReadJoystick() const {
    const InputAxes* axes = GameEntry::Input();
    const Joystick* joystick = axes ? axes->Find(UIMainForm::JoystickName) : nullptr;
    return joystick ? joystick->Direction() : glm::vec2(0.0f);
}

void Player::PlayerMovement(float elapseSeconds) {
    game::PlayerData& data = *PlayerData();
    m_GroundSpeed = 0.0f;
    // Training with WorkoutReady set means the last repetition is over, so the player may walk
    // away; that movement ends the workout at the bottom of this method.
    if (data.IsTrainning() && !data.WorkoutReady())
        return; // a repetition is under way
    const glm::vec2 axes = ReadJoystick();
    const float magnitude = glm::length(axes);
    glm::vec3 motion(0.0f);
    if (magnitude > MoveThreshold) {
        // Dividing by the length keeps only the direction, so a half-pushed stick walks as fast as
        // a full one. The threshold above also rules out a division by zero.
        const glm::vec3 direction = StickToGround(axes / magnitude);
        const float speed = GetSpeed();
        data.SetIsRunning(true);
        if (Transform* human = Human())
            human->LookAt(human->Position() + direction);
        motion = direction * speed * elapseSeconds;
        m_GroundSpeed = speed;
    } else {
        data.SetIsRunning(false);
    }
    // Falling alone makes the motion non-zero, so it moves the character, and ends a workout
    // between repetitions, even with the stick at rest.
    if (m_CharacterController && !m_CharacterController->IsGrounded())
        motion.y = -FallSpeed * elapseSeconds;
    if (motion == glm::vec3(0.0f))
        return;
    if (m_CharacterController)
        m_CharacterController->Move(motion);
    if (data.IsTrainning())
        StopWorkout();
}

void Player::UpdateAnimation() {
    Character::UpdateAnimation();
    Animator* animator = HumanAnimator();
    if (!animator)
        return;
    // The gait clips play at the rate whose strides cover the ground walked, so the feet do not slide; a grown body
    // takes longer strides.
    const float scale = std::max(CachedTransform().LocalScale().x, 0.01f);
    // The floor keeps the clips moving when the player stands: runRate is then 0.5 and dragRate
    // 1.7 at any scale. At scale 2 and speed 6.8 they are 1 and 3.4.
    const float groundSpeed = std::max(m_GroundSpeed, RunStrideSpeed * 0.5f * scale);
    animator->SetFloat("runRate", std::clamp(groundSpeed / (RunStrideSpeed * scale), 0.25f, 4.0f));
    animator->SetFloat("dragRate", std::clamp(groundSpeed / (DragStrideSpeed * scale), 0.25f, 4.0f));
}

glm::vec3 Player::StickToGround(const glm::vec2& stick) const {
    // Pushing right walks right on the screen, pushing up walks away from the camera, whichever way the camera
    // looks; without a camera the stick's axes are the world's x and z.
    const World* world = GameEntry::GetWorld();
    const SceneCamera* camera = world ? SceneCamera::FindMain(*world) : nullptr;
    if (camera) {
        // Forward is the level direction from the camera to the player. With the camera almost
        // straight above there is no such direction, and the world axes are used instead.
        glm::vec3 forward = CachedTransform().Position() - camera->GetTransform().Position();
        forward.y = 0.0f;
        if (glm::length(forward) > 1e-3f) {
            forward = glm::normalize(forward);
            // This order of the cross product gives the right-hand side: forward (0, 0, -1) yields
            // (1, 0, 0). Swapping the operands would mirror left and right.
            const glm::vec3 right = glm::cross(forward, glm::vec3(0, 1, 0));
            return glm::normalize(right * stick.x + forward * stick.y);
        }
    }
    return glm::vec3(stick.x, 0.0f, stick.y);
}

float Player::GetSpeed() const {
    const game::PlayerData& data = *PlayerData();
    const int64_t capacity = data.MaxWeight();
    const int64_t mass = GetTotalMass();
    // A character that can carry nothing is fully loaded by any weight.
    const float load = capacity > 0 ? static_cast<float>(mass) / static_cast<float>(capacity) : (mass > 0 ? 1.0f : 0.0f);
    // At half load 0.5 + 0.7 is capped at 1; at 90 % load the factor is 0.8; at 150 % the inner
    // maximum keeps it at 0.7.
    return data.BaseMoveSpeed() * std::min(1.0f, std::max(0.0f, 1.0f - load) + LoadedSpeedFactor);
}

void Player::UpdateGrowth() {
    const float halfStrength = static_cast<float>(PlayerData()->Strength()) * 0.5f;
    // With a GrowthRatio of 0.002, a Strength of 200 gives 1 + 100 × 0.002 = 1.2. Growth stops at
    // a Strength of 1000, where the half reaches the limit.
    const float scale = 1.0f + std::clamp(halfStrength, 0.0f, MaxGrowthStrength) * PlayerData()->GrowthRatio();
    CachedTransform().SetLocalScale(glm::vec3(scale));
}

void Player::OnClickWorkout() {
    // Every tap asks for an interstitial, paid or not; the ads manager decides whether one shows.
    if (services::QuorvelManager* publisher = services::QuorvelManager::instance(); publisher && publisher->adsManager)
        publisher->adsManager->ShowInterstitial([] {}, -1.0f, false);
    game::PlayerData& data = *PlayerData();
    if (!data.CanWorkout())
        return;
    GameSound::Play(GameSound::Repetition);
    // Together these two flags mark a running repetition, which makes PlayerMovement hold the
    // player still.
    data.SetWorkoutReady(false);
    data.SetIsTrainning(true);
    UpdateTrainningInUI();
    // Nothing is charged yet; the Power is taken when the repetition completes.
    m_RepetitionPending = true;
    if (Animator* animator = HumanAnimator()) {
        animator->SetBool("isTrainning", true);
        // Restarts the clip from its beginning and sets the speed again, because the previous
        // repetition left the animator stopped at speed 0 in its last pose.
        animator->Play("Workout", 0.0f);
        animator->SetSpeed(WorkoutAnimatorSpeed);
    }
    if (data.GuideStep() == GuideSteps::Workout)
        SetGuideStep(GuideSteps::Training);
}

void Player::OnBackSquatComplete() {
    if (!m_RepetitionPending || !PlayerData())
        return;
    // Cleared before the Power check, so a repetition that cannot be paid is used up too and a
    // second completion finds nothing to pay.
    m_RepetitionPending = false;
    game::PlayerData& data = *PlayerData();
    // Read once, before Strength rises, so the check and the payment use the same price. With 50
    // Power and a cost of 30, 20 remain and Strength grows by 1.
    const int64_t cost = data.NextLevelPower();
    if (Animator* animator = HumanAnimator())
        animator->SetSpeed(0.0f); // holds the repetition's last pose
    // Power spent elsewhere during the repetition: it ends without payment and without Strength.
    if (data.Power() < cost)
        return;
    UpdatePlayerPower(SaturatingSub(data.Power(), cost), true);
    UpdatePlayerStrength(1);
    GameSound::Play(GameSound::StrengthUp);
    if (Tally)
        ++Tally->Repetitions;
}

// Clearing the pending flag makes a completion that still arrives do nothing. The animator speed
// has to be restored because a finished repetition leaves it at 0.
void Player::StopWorkout() {
    PlayerData()->SetIsTrainning(false);
    m_RepetitionPending = false;
    if (Animator* animator = HumanAnimator())
        animator->SetSpeed(1.0f);
    UpdateTrainningInUI();
}

void Player::UpdateTrainningInUI() { SetWorkoutEquipmentActive(PlayerData()->IsTrainning()); }

// With updateFormUI false the form is not refreshed from here; PullWeightComplete uses that after
// giving the form the reward through ShowGetPowerUI.
void Player::UpdatePlayerPower(int64_t power, bool updateFormUI) {
    const int64_t stored = std::max<int64_t>(power, 0);
    PlayerData()->SetPower(stored);
    if (updateFormUI && m_MainForm)
        m_MainForm->UpdatePowerUI();
}

void Player::UpdatePlayerStrength(int64_t addStrength) {
    game::PlayerData& data = *PlayerData();
    const int64_t strength = std::max<int64_t>(SaturatingAdd(data.Strength(), addStrength), 0);
    data.SetStrength(strength);
    // Shows one fly-up per point, each a unit further along x and 0.08 later: a gain of 3 uses
    // offsets 0, 1, 2 and delays 0, 0.08, 0.16. A zero or negative change shows none.
    if (m_MainForm)
        for (int64_t i = 0; i < addStrength; ++i)
            m_MainForm->ShowGetStrengthUI(CachedTransform().Position() + glm::vec3(static_cast<float>(i), 3.0f, 0.0f),
                                          1, static_cast<float>(i) * 0.08f);
    if (strength >= PartnerGuideStrength && data.GuideStep() == GuideSteps::Training)
        SetGuideStep(GuideSteps::Partner);
    // Checked after the partner step, so when one gain satisfies both, the guide ends on
    // NextLevel. Missing level data counts as level 0.
    if (strength >= LevelData::GetNextLevelRequired(data.GetLevelData() ? data.GetLevelData()->Level() : 0))
        SetGuideStep(GuideSteps::NextLevel);
}

void Player::SetGuideStep(int32_t step) {
    // UpdatePlayerStrength asks for NextLevel again on every change at or above the requirement;
    // only a real change is written.
    if (PlayerData()->GuideStep() != step)
        PlayerData()->SetGuideStep(step);
}

void Player::UpdateGuide() {
    if (!m_GuideArrow)
        return;
    const int32_t step = PlayerData()->GuideStep();
    // A negative step and the Training step have no target, so the arrow is hidden.
    if (step < 0 || step == GuideSteps::Training) {
        SetActive(m_GuideArrow, false);
        return;
    }
    SetActive(m_GuideArrow, true);
    Transform* target = nullptr;
    switch (step) {
    case GuideSteps::Pull: target = GuideArrowTargetPull; break;
    case GuideSteps::TooHeavy: target = GuideArrowTargetFinishLine; break;
    case GuideSteps::Workout: target = GuideArrowTargetWorkout; break;
    case GuideSteps::Partner: target = GuideArrowTargetPartner; break;
    case GuideSteps::NextLevel: target = GuideArrowTargetNextLevel; break;
    default: return; // shown, not turned
    }
    if (target) {
        const glm::vec3 arrow = m_GuideArrow->Position();
        glm::vec3 aim = target->Position();
        aim.y = arrow.y; // the arrow stays level
        // An arrow standing on its target has no direction to turn to, so it keeps its last one.
        if (glm::length(aim - arrow) > 1e-4f)
            m_GuideArrow->LookAt(aim);
    }
    // Has to follow the activation above, which would otherwise show the arrow again while a
    // weight is being dragged in step 0.
    if (step == 0 && !CurrentWeights().empty())
        SetActive(m_GuideArrow, false);
}

void Player::ShowReleaseGroups() {
    if (!m_MainForm)
        return;
    std::vector<UIMainForm::ReleaseGroup> groups;
    for (const std::vector<Weight*>& group : CurrentWeights()) {
        // Relies on every group holding at least one weight, whose record names the whole group.
        const auto& record = group.front()->WeightData();
        int64_t mass = 0;
        // A weight without a record counts toward the group's size but adds no mass. Three weights
        // of 20 are reported as 3 and 60.
        for (const Weight* weight : group)
            if (const auto& data = weight->WeightData())
                mass = SaturatingAdd(mass, data->Weight());
        groups.push_back({record ? record->Name() : std::string(), static_cast<int>(group.size()), mass});
    }
    m_MainForm->UpdateReleaseUI(std::move(groups));
}

void Player::AddWeight(Weight& weight) {
    // The base call comes first, so the groups sent to the form are read after the load has been
    // updated; RemoveWeightInUI keeps the same order.
    Character::AddWeight(weight);
    GameSound::Play(GameSound::WeightPickUp);
    ShowReleaseGroups();
}

void Player::RemoveWeightInUI(Weight* weight) {
    Character::RemoveWeightInUI(weight);
    ShowReleaseGroups();
}

void Player::OnTooHeavy(Weight& weight) {
    if (m_MainForm) {
        // A weight that fits an empty load waits for the load to be delivered; only one past the whole capacity is
        // too heavy.
        const int64_t mass = weight.WeightData() ? weight.WeightData()->Weight() : 0;
        // With a capacity of 100 and 60 loaded, a refused weight of 50 reports Full and one of 150
        // reports TooHeavy. With nothing loaded the answer is TooHeavy.
        const bool full = GetTotalMass() > 0 && mass <= PlayerData()->MaxWeight();
        m_MainForm->ShowTooHeavyTip(weight.CachedTransform().Position(),
                                    full ? UIMainForm::TooHeavyReason::Full : UIMainForm::TooHeavyReason::TooHeavy);
    }
    if (PlayerData()->GuideStep() == GuideSteps::Pull)
        SetGuideStep(GuideSteps::TooHeavy);
}

void Player::PullWeightComplete(Weight& weight) {
    game::PlayerData& data = *PlayerData();
    int64_t reward = weight.WeightData() ? weight.WeightData()->Reward() : 0;
    // A running GetPower power-up multiplies the reward: a value of 1.5 turns 40 into 60. The form
    // is shown this multiplied amount.
    if (auto found = data.PowerUpDic().find(Constant::RewardItemType::GetPower); found != data.PowerUpDic().end())
        reward = TruncateToInt64(found->second->RewardValue() * static_cast<float>(reward));
    if (m_MainForm)
        m_MainForm->ShowGetPowerUI(weight.CachedTransform().Position(), reward);
    // A negative reward pays nothing instead of taking Power away.
    UpdatePlayerPower(SaturatingAdd(data.Power(), std::max<int64_t>(reward, 0)), false);
    const Clock* clock = GameEntry::GetClock();
    // The streak receives the time of every delivery and supplies the argument for its sound.
    GameSound::Play(GameSound::Delivery, m_DeliveryStreak.Next(clock ? static_cast<float>(clock->Time()) : 0.0f));
    // Comes after the weight's reward and position have been read, since the weight leaves the
    // load here.
    RemoveWeight(weight);
    // Only the two pulling steps lead on to Workout, so later deliveries cannot set the guide
    // back.
    if (data.GuideStep() == GuideSteps::Pull || data.GuideStep() == GuideSteps::TooHeavy)
        SetGuideStep(GuideSteps::Workout);
}

} // namespace hh::game
