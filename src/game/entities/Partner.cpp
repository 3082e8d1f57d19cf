/*
 * Runs a partner's frame and its two states: working, where the agent moves the entity, and
 * standing at its place as an obstacle in the workout pose. RunTasks and StopTasks switch between
 * them. OnUpdate advances the task, writes the animation, looks for weights, then turns the body,
 * places the model and rescales. The record's training flag ties these together: it decides
 * whether the equipment shows and whether the model follows the entity. OnHide settles rewards
 * still on their way.
 */
#include "game/entities/Partner.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/HumanoidModel.h"
#include "game/common/Constant.h"
#include "game/common/GameEntry.h"
#include "game/data/BatteryData.h"
#include "game/data/PartnerData.h"
#include "game/data/WeightData.h"
#include "game/entities/CharacterHUD.h"
#include "game/entities/ObjectLayers.h"
#include "game/entities/Player.h"
#include "game/entities/Weight.h"

namespace hh::game {
namespace {

constexpr float kTurnRate = 12.0f;      // per second: how fast the facing follows the walking direction
constexpr float kFacingMinSpeed = 0.1f; // slower than this it keeps its facing

} // namespace

game::PartnerData* Partner::PartnerData() const { return dynamic_cast<game::PartnerData*>(PlayerData().get()); }

void Partner::SetCameraActive(bool active) {
    if (m_CameraObject)
        m_CameraObject->Owner().SetActive(active);
}

void Partner::OnShow(const fw::UserData& userData) {
    Character::OnShow(userData);
    SetLayerRecursively(Owner(), Constant::Layer::PlayerLayerId());
    // Has to come after the recursive call above, which also moved the title, a descendant, onto
    // the player layer.
    if (game::CharacterHUD* hud = CharacterHUD())
        SetLayerRecursively(hud->Owner(), Constant::Layer::DefaultLayerId());
    m_Agent = Owner().GetComponent<NavMeshAgent>();
    m_Obstacle = Owner().GetComponent<NavMeshObstacle>();
    m_TaskList.clear();
    m_TaskIndex = 0;
    m_PendingRewards.clear();
    // A pooled partner comes back for a later level: nothing of the earlier one's map or battery is kept.
    m_TaskRepeat = true;
    m_WeightSpawnerNormal = nullptr;
    m_FinishPosition = m_WorkoutPosition = glm::vec3(0.0f);
    m_BatteryData.reset();
    lastTaskTime = 0.0f;
    if (m_Agent && PlayerData())
        m_Agent->SetSpeed(PlayerData()->BaseMoveSpeed());
    // Stands as an obstacle until RunTasks switches the agent on.
    SetAgentActive(false);
    GameObject* camera = Owner().Find("Camera");
    m_CameraObject = camera ? &camera->GetTransform() : nullptr;
    SetCameraActive(false);
}

void Partner::OnHide(bool isShutdown, const fw::UserData& userData) {
    // The routines stop before the loop pays, so a reward settled here cannot be paid again by its
    // own delayed routine. On shutdown the pending rewards are dropped unpaid.
    StopAllRoutines();
    if (!isShutdown && m_BatteryData)
        for (int64_t reward : m_PendingRewards)
            m_BatteryData->PayIn(reward);
    m_PendingRewards.clear();
    Character::OnHide(isShutdown, userData);
}

void Partner::OnUpdate(float elapsed, float realElapsed) {
    Character::OnUpdate(elapsed, realElapsed);
    if (!PlayerData())
        return;
    DoTask();
    UpdateAnimation();
    UpdatePickUpWeight();
    UpdateWalking(elapsed);
    // During a workout the model keeps the place and facing StartTrainning gave it; otherwise it
    // is put back on the entity every frame.
    if (Transform* human = Human(); human && !PlayerData()->IsTrainning()) {
        human->SetPosition(CachedTransform().Position());
        human->SetRotation(CachedTransform().Rotation());
    }
    const float halfStrength = static_cast<float>(PlayerData()->Strength()) * 0.5f;
    // With Strength 400 and a GrowthRatio of 0.001 the scale is 1 + 200 × 0.001 = 1.2. From
    // Strength 1000 on, the half is held at 500 and the body grows no further.
    const float scale = 1.0f + std::clamp(halfStrength, 0.0f, MaxGrowthStrength) * PlayerData()->GrowthRatio();
    CachedTransform().SetLocalScale(glm::vec3(scale));
}

void Partner::UpdateWalking(float elapsed) {
    // An agent that is missing or off the mesh counts as standing still.
    const glm::vec3 velocity = m_Agent && m_Agent->IsOnNavMesh() ? m_Agent->Velocity() : glm::vec3(0.0f);
    const glm::vec3 flat(velocity.x, 0.0f, velocity.z);
    const float speed = glm::length(flat);
    Transform& transform = CachedTransform();
    if (speed > kFacingMinSpeed) {
        // Yaw is measured from +z: walking along +z gives 0 and along +x gives 90 degrees.
        const glm::quat facing = glm::angleAxis(std::atan2(flat.x, flat.z), glm::vec3(0, 1, 0));
        // The exponential makes the turn independent of frame rate: a frame of 1/60 s closes 1 -
        // exp(-0.2), about 18% of the remaining angle, and two such frames turn as far as one of
        // 1/30 s.
        transform.SetRotation(glm::slerp(transform.Rotation(), facing, 1.0f - std::exp(-kTurnRate * elapsed)));
    }
    Animator* animator = HumanAnimator();
    if (!animator)
        return;
    // The gait clips play at the rate whose strides cover the ground walked, so the feet do not slide.
    const float bodyScale = std::max(transform.LocalScale().x, 0.01f);
    // The floor of half a run stride keeps runRate at 0.5 or more, so the clips do not almost stop
    // when the partner slows down.
    const float groundSpeed = std::max(speed, Player::RunStrideSpeed * 0.5f * bodyScale);
    animator->SetFloat("runRate", std::clamp(groundSpeed / (Player::RunStrideSpeed * bodyScale), 0.25f, 4.0f));
    animator->SetFloat("dragRate", std::clamp(groundSpeed / (Player::DragStrideSpeed * bodyScale), 0.25f, 4.0f));
}

bool Partner::CanCarryMore(int64_t /*addWeight*/) const {
    const game::PartnerData* data = PartnerData();
    if (!data)
        return false;
    // Counts weights over all kinds together, unlike the base class, which compares masses.
    size_t carried = 0;
    for (const std::vector<Weight*>& group : CurrentWeights())
        carried += group.size();
    return static_cast<int64_t>(carried) < data->MaxCarryCount();
}

void Partner::PullWeightComplete(Weight& weight) { RemoveWeight(weight); }

void Partner::UpdatePickUpWeight() {
    const game::PartnerData* data = PartnerData();
    const Clock* clock = GameEntry::GetClock();
    // The limit is checked before the physics query, so a full partner skips the search; the 0 is
    // a filler, as this override ignores the mass.
    if (!data || !data->IsUnlocked() || !CanCarryMore(0) || !clock || clock->FrameCount() % PickUpFrameInterval != 0)
        return;
    const PhysicsWorld* physics = PhysicsWorld::Of(GetWorld());
    if (!physics)
        return;
    for (Collider* collider : physics->OverlapBox(CachedTransform().Position(), glm::vec3(PickUpHalfExtent))) {
        Weight* weight = collider->Owner().GetComponent<Weight>();
        // Each candidate asks CanCarryMore again, so the limit holds within one pass.
        if (weight && weight->WeightData() && !weight->WeightData()->IsPickedUp())
            weight->PickedUpByCharacter(*this);
    }
}

void Partner::SetAgentActive(bool active) {
    if (m_Agent)
        m_Agent->SetEnabled(active);
    if (m_Obstacle)
        m_Obstacle->SetEnabled(!active);
}

void Partner::RunTasks() {
    ShowLocked(false);
    StopTrainning();
    SetAgentActive(true);
    SetUpTasks();
}

void Partner::StopTasks() {
    SetAgentActive(false);
    StartTrainning();
    ShowLocked(PartnerData() && !PartnerData()->IsUnlocked());
}

void Partner::ShowLocked(bool locked) {
    HumanoidModel* model = Human() ? Human()->Owner().GetComponent<HumanoidModel>() : nullptr;
    // The saved palette doubles as the locked flag. Returning when nothing changes matters: a
    // second locking call would save the grey colours as the partner's own, and unlocking could
    // not bring the real ones back.
    if (locked == m_UnlockedPalette.has_value())
        return;
    if (locked) {
        // A palette is stored even without a model, since its presence alone marks the partner as
        // locked.
        m_UnlockedPalette = model ? model->Palette() : HumanoidPalette{};
        if (model) {
            // Each colour toward a dim grey of its own brightness.
            HumanoidPalette grey = *m_UnlockedPalette;
            for (glm::vec3* colour : {&grey.skin, &grey.hair, &grey.eyes, &grey.shirt, &grey.shorts, &grey.shoes,
                                      &grey.bar, &grey.plates}) {
                // Pure red (1, 0, 0) has luminance 0.299, so its grey is 0.299 × 0.75 + 0.12 =
                // 0.344; mixed at 0.8 it becomes about (0.475, 0.275, 0.275), still faintly red.
                const float luminance = glm::dot(*colour, glm::vec3(0.299f, 0.587f, 0.114f));
                *colour = glm::mix(*colour, glm::vec3(luminance * 0.75f + 0.12f), LockedGreyness);
            }
            model->SetPalette(grey);
        }
    } else {
        if (model)
            model->SetPalette(*m_UnlockedPalette);
        m_UnlockedPalette.reset();
    }
    // Speed 0 holds the current pose, and 1 lets the clips run again.
    if (Animator* animator = HumanAnimator())
        animator->SetSpeed(locked ? 0.0f : 1.0f);
}

void Partner::StartTrainning() {
    if (Transform* human = Human()) {
        // The model is placed here because OnUpdate stops moving it once the training flag is set.
        human->SetPosition(CachedTransform().Position());
        // It works out facing the way its place faces, however it walked in.
        if (GetEntityData())
            human->SetRotation(GetEntityData()->Rotation());
    }
    if (PlayerData())
        PlayerData()->SetIsTrainning(true);
    UpdateTrainningInUI();
}

void Partner::StopTrainning() {
    if (PlayerData())
        PlayerData()->SetIsTrainning(false);
    UpdateTrainningInUI();
}

void Partner::UpdateTrainningInUI() {
    // Reads the flag back from the record, so callers must set it first; without a record the
    // equipment is hidden.
    SetWorkoutEquipmentActive(PlayerData() && PlayerData()->IsTrainning());
    UpdateAnimation();
}

} // namespace hh::game
