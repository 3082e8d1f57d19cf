/*
 * Shows a power-up with a pop-up animation and passes its trigger contacts to whichever collector
 * touched it. Showing stores the record and starts the tweens; hiding stops them. Contacts reach
 * the collector through an interface looked up on the other collider's object, so objects without
 * it are ignored.
 */
#include "game/entities/RewardItem.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "game/common/GameEntry.h"
#include "game/entities/PowerUpCollector.h"

namespace hh::game {
namespace {

PowerUpCollector* CollectorOf(const Collider& other) { return other.Owner().GetComponent<PowerUpCollector>(); }

} // namespace

void RewardItem::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    // Null when the user data is of another type.
    m_RewardItemData = std::dynamic_pointer_cast<game::RewardItemData>(userData);
    OnSpawned();
}

void RewardItem::OnHide(bool isShutdown, const fw::UserData& userData) {
    // The tweens hold references to this transform, so they are stopped before the base class
    // hides the entity.
    if (TweenManager* tweens = GameEntry::Tweens())
        tweens->KillTweensOf(&CachedTransform());
    Entity::OnHide(isShutdown, userData);
}

void RewardItem::OnSpawned() {
    Transform& transform = CachedTransform();
    transform.SetLocalScale(glm::vec3(0.0f));
    TweenManager* tweens = GameEntry::Tweens();
    HH_ASSERT(tweens, "a reward item's pop-up needs the tween manager installed in GameEntry");
    Sequence pop = tweens->Sequence();
    pop.Append(tweens
                   ->To<glm::vec3>([&transform] { return transform.LocalScale(); },
                                   [&transform](const glm::vec3& scale) { transform.SetLocalScale(scale); },
                                   glm::vec3(1.0f), PopScaleDuration)
                   .SetEase(Ease::OutBack));
    // Joined, so it starts together with the growth and ends first, at 0.8 of 1 second.
    pop.Join(tweens
                 ->To<float>([&transform] { return transform.Position().y; },
                             [&transform](float y) {
                                 // Only y is written back, which keeps x and z as they are at that
                                 // moment.
                                 glm::vec3 position = transform.Position();
                                 position.y = y;
                                 transform.SetPosition(position);
                             },
                             RestHeight, PopRiseDuration)
                 .SetEase(Ease::OutBack));
    // Tags the sequence with the transform, the key by which OnHide finds it.
    pop.SetTarget(&transform);
}

void RewardItem::OnTriggerEnter(Collider& other) {
    if (PowerUpCollector* collector = CollectorOf(other))
        collector->OnEnterPowerUpRegin(*this);
}

void RewardItem::OnTriggerExit(Collider& other) {
    if (PowerUpCollector* collector = CollectorOf(other))
        collector->OnLeavePowerUpRegin();
}

} // namespace hh::game
