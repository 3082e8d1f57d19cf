#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/WorldSystem.h"
#include "engine/tween/TweenManager.h"

namespace hh {

class GameObject;
class Transform;
class World;

/// The world's tweens, stepped after the behaviours' Update with scaled and unscaled time. Tweens made by the helpers
/// below are tagged with their transform and die with its object.
class TweenSystem : public WorldSystem {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;

    TweenManager& Tweens() { return m_Tweens; }
    void Update(float deltaTime, float unscaledDeltaTime) override { m_Tweens.Update(deltaTime, unscaledDeltaTime); }

    Tween Move(Transform& transform, const glm::vec3& end, float duration);
    Tween LocalMove(Transform& transform, const glm::vec3& end, float duration);
    Tween Scale(Transform& transform, const glm::vec3& end, float duration);
    Tween Scale(Transform& transform, float end, float duration) { return Scale(transform, glm::vec3(end), duration); }
    /// Kills the tweens of the object's transform.
    int Kill(Transform& transform, bool complete = false) { return m_Tweens.KillTweensOf(&transform, complete); }

private:
    World& m_World;
    TweenManager m_Tweens;
    /// The world's destroy listener outlives this system (a world's listeners stay); it checks this first.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

} // namespace hh
