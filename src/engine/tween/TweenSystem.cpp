/*
 * Ties a TweenManager to a world: the system registers itself with the world, and its destroy
 * listener kills the tweens of a dying object. The helpers capture the transform by reference and
 * tag the tween with its address, the key the listener matches.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace hh {

TweenSystem::TweenSystem(World& world) : m_World(world) {
    m_World.AddSystem(*this);
    m_World.AddDestroyListener([this, alive = std::weak_ptr<bool>(m_Alive)](GameObject& object) {
        // Killing without completing keeps the setter from writing end values to the transform of
        // a dying object.
        if (!alive.expired())
            m_Tweens.KillTweensOf(&object.GetTransform());
    });
}

TweenSystem::~TweenSystem() {
    // The listener holds only a weak_ptr, so after this reset it does nothing.
    m_Alive.reset();
    m_World.RemoveSystem(*this);
}

Tween TweenSystem::Move(Transform& transform, const glm::vec3& end, float duration) {
    return m_Tweens
        .To<glm::vec3>([&transform] { return transform.Position(); },
                       [&transform](const glm::vec3& v) { transform.SetPosition(v); }, end, duration)
        .SetTarget(&transform);
}

Tween TweenSystem::LocalMove(Transform& transform, const glm::vec3& end, float duration) {
    return m_Tweens
        .To<glm::vec3>([&transform] { return transform.LocalPosition(); },
                       [&transform](const glm::vec3& v) { transform.SetLocalPosition(v); }, end, duration)
        .SetTarget(&transform);
}

Tween TweenSystem::Scale(Transform& transform, const glm::vec3& end, float duration) {
    return m_Tweens
        .To<glm::vec3>([&transform] { return transform.LocalScale(); },
                       [&transform](const glm::vec3& v) { transform.SetLocalScale(v); }, end, duration)
        .SetTarget(&transform);
}

} // namespace hh
