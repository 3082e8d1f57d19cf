#include "game/entities/Weight.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/cable/CableBody.h"
#include "engine/tween/TweenManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/entity/EntityManager.h"
#include "game/data/WeightSpawnerData.h"
#include "game/entities/CableComponent.h"
#include "game/entities/Carry.h"
#include "game/entities/Character.h"
#include "game/entities/EntityShow.h"
#include "game/entities/ObjectLayers.h"
#include "game/entities/WeightSpawner.h"
#include "game/common/Constant.h"
#include "game/common/GameEntry.h"

namespace hh::game {
namespace {

// Pool of each weight kind's group.
constexpr float kGroupAutoReleaseInterval = 60.0f;
constexpr int kGroupCapacity = 30;
constexpr float kGroupExpireTime = 60.0f;
constexpr int kGroupPriority = 0;

constexpr float kTurnDegreesPerSecond = 45.0f;
constexpr float kAppearSeconds = 0.8f;
constexpr float kWaitingHeight = 1.0f;
// An InitScale of 0.5 is dragged at 0.75.
constexpr float kDraggedScale = 1.5f;            // times InitScale
constexpr float kDropBehind = 2.0f;              // units behind the character
constexpr float kDropAbove = 8.0f;               // units above it, from where it falls
constexpr float kWaitingLinearDamping = 1.0f;
constexpr float kWaitingAngularDamping = 0.2f;

} // namespace

void Weight::ShowWeight(fw::EntityManager& entityManager, std::shared_ptr<game::WeightData> data) {
    if (!data)
        return;
    // Taken before the record is moved into the last call, which leaves data empty.
    const std::string group = data->GroupName();
    entityManager.AddEntityGroup(group, kGroupAutoReleaseInterval, kGroupCapacity, kGroupExpireTime, kGroupPriority);
    EntityShow::ShowEntity<Weight>(entityManager, group, Constant::AssetPriority::WeightAsset, std::move(data));
}

GameObject* Weight::Cable() const {
    const CableComponent* cables = GameEntry::Cable();
    return cables ? cables->CableOf(*this) : nullptr;
}

Character* Weight::OwnerPlayer() const { return Carry::CarrierOf(*this); }

WeightSpawner* Weight::OwnerWeightSpawner() const {
    const fw::EntityManager* entities = GameEntry::Entity();
    if (!m_WeightData || !entities)
        return nullptr;
    // Looked up each time: the spawner of an earlier level may be gone or pooled by now.
    const fw::FrameworkEntity* spawner = entities->GetEntity(m_WeightData->OwnerId());
    // The cast gives null when the id belongs to an entity with other logic, so callers must
    // expect no spawner.
    return spawner ? dynamic_cast<WeightSpawner*>(&spawner->Logic()) : nullptr;
}

void Weight::OnInit(const fw::UserData& userData) {
    Entity::OnInit(userData);
    SetLayerRecursively(Owner(), Constant::Layer::WaitingWeightLayerId());
}

void Weight::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    m_WeightData = std::dynamic_pointer_cast<game::WeightData>(userData);
    // Comes before OnSpawned, so the animation starts on a kinematic body that physics does not
    // push around.
    ResetToWaiting();
    if (m_WeightData) {
        if (auto* body = Owner().GetComponent<Rigidbody>())
            body->SetMass(static_cast<float>(m_WeightData->Weight()));
        // Without this, a record marked as picked up would neither turn nor be accepted by
        // PickedUpByCharacter.
        m_WeightData->SetIsPickedUp(false);
        OnSpawned();
    }
}

void Weight::ResetToWaiting() {
    // A pooled weight comes back as a fresh one: no owner, no cable, waiting to be touched, so it can be taken again.
    LetGo(true);
    m_Delivered = false;
    SetLayerRecursively(Owner(), Constant::Layer::WaitingWeightLayerId());
    if (auto* body = Owner().GetComponent<Rigidbody>()) {
        body->SetLinearDamping(kWaitingLinearDamping);
        body->SetAngularDamping(kWaitingAngularDamping);
        body->SetKinematic(true);
    }
    if (auto* collider = Owner().GetComponent<Collider>())
        collider->SetTrigger(true);
}

void Weight::LetGo(bool removeCable) {
    Carry::Unlink(*this);
    if (removeCable)
        if (CableComponent* cables = GameEntry::Cable())
            cables->RemoveCable(this);
}

void Weight::OnHide(bool isShutdown, const fw::UserData& userData) {
    // At shutdown the tween manager may be gone already (it goes before the world holding the entities).
    if (!isShutdown)
        m_ShowAnimSeq.Kill();
    LetGo(!isShutdown);
    // Dropped or delivered, it rests in its pool as a waiting weight (at shutdown the layer ids may be gone).
    if (!isShutdown)
        SetLayerRecursively(Owner(), Constant::Layer::WaitingWeightLayerId());
    Entity::OnHide(isShutdown, userData);
}

void Weight::OnUpdate(float elapsed, float realElapsed) {
    Entity::OnUpdate(elapsed, realElapsed);
    // Once picked up, the rotation belongs to the physics body.
    if (!m_WeightData || m_WeightData->IsPickedUp())
        return;
    Transform& transform = CachedTransform();
    // Scaled by the elapsed time, so the speed does not depend on the frame rate: 0.02 s turns it
    // 0.9 degrees, and a full turn takes 8 s.
    const glm::quat turn = glm::angleAxis(glm::radians(kTurnDegreesPerSecond * elapsed), glm::vec3(0, 1, 0));
    transform.SetLocalRotation(transform.LocalRotation() * turn);
}

void Weight::OnTriggerEnter(Collider& other) {
    if (!Available())
        return;
    Character* character = other.Owner().GetComponent<Character>();
    // Characters that do not pick up by touch pass through and leave the animation running.
    if (!character || !character->PicksUpWeightsByTouch())
        return;
    m_ShowAnimSeq.Kill(); // where it is: a weight too heavy keeps the size it had reached
    PickedUpByCharacter(*character);
}

void Weight::OnSpawned() {
    Transform& transform = CachedTransform();
    transform.SetLocalScale(glm::vec3(0.0f));
    // Ends a sequence from an earlier call, which would otherwise write the same scale and height
    // as the new one.
    m_ShowAnimSeq.Kill();
    TweenManager* tweens = GameEntry::Tweens();
    if (!tweens || !m_WeightData)
        return;
    const Tween grow = tweens
                           ->To<glm::vec3>([&transform] { return transform.LocalScale(); },
                                           [&transform](const glm::vec3& v) { transform.SetLocalScale(v); },
                                           glm::vec3(m_WeightData->InitScale()), kAppearSeconds)
                           .SetEase(Ease::OutBack)
                           .SetTarget(&transform);
    const Tween rise = tweens
                           ->To<float>([&transform] { return transform.Position().y; },
                                       [&transform](float y) {
                                           glm::vec3 position = transform.Position();
                                           position.y = y;
                                           transform.SetPosition(position);
                                       },
                                       kWaitingHeight, kAppearSeconds)
                           .SetEase(Ease::OutBack)
                           .SetTarget(&transform);
    m_ShowAnimSeq = tweens->Sequence();
    m_ShowAnimSeq.Append(grow);
    m_ShowAnimSeq.Join(rise);
    // The delay holds back growth and rise together, so the weight stays at scale zero until it
    // ends.
    m_ShowAnimSeq.SetDelay(m_WeightData->SpawnInfo().ShowDelay).SetTarget(&transform);
}

void Weight::PickedUpByCharacter(Character& character) {
    if (!m_WeightData || m_WeightData->IsPickedUp() || !Available())
        return;
    if (!character.CanCarryMore(m_WeightData->Weight())) {
        character.OnTooHeavy(*this);
        return;
    }
    // A partner takes weights without touching them: the appearing animation must not fight the body.
    m_ShowAnimSeq.Kill();
    if (auto* collider = Owner().GetComponent<Collider>())
        collider->SetTrigger(false);
    if (auto* body = Owner().GetComponent<Rigidbody>())
        body->SetKinematic(false);
    m_Delivered = false;

    Transform& transform = CachedTransform();
    const Transform& carrier = character.CachedTransform();
    transform.SetPosition(carrier.Position() - kDropBehind * carrier.Forward() + kDropAbove * glm::vec3(0, 1, 0));
    transform.SetLocalScale(glm::vec3(m_WeightData->InitScale() * kDraggedScale));
    if (CableComponent* cables = GameEntry::Cable())
        cables->SetUpCable(character.Owner().GetComponentInChildren<CableBody>(), this);
    character.AddWeight(*this); // the link: from here on the character is its owner
    if (WeightSpawner* spawner = OwnerWeightSpawner())
        spawner->GetWeightSpawnerData()->GiveBackPositionIndex(m_WeightData->SpawnInfo().PositionIndex);
    m_WeightData->SetIsPickedUp(true);
    SetLayerRecursively(Owner(), Constant::Layer::WeightLayerId());
}

bool Weight::DeliverToOwner() {
    Character* owner = OwnerPlayer(); // only while its groups still hold the weight
    if (!m_WeightData || !m_WeightData->IsPickedUp() || m_Delivered || !owner)
        return false;
    m_Delivered = true; // before the payment: whatever the owner does next, this pick-up is paid for
    owner->PullWeightComplete(*this);
    return true;
}

} // namespace hh::game
