#pragma once

namespace hh {

/// An engine service stepped by the world's frame loop (physics, tweens, animation, ...).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    /// After the behaviours' FixedUpdate of each fixed step.
    virtual void FixedStep(float /*fixedDelta*/) {}
    /// After the behaviours' Update.
    virtual void Update(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
    /// After the behaviours' LateUpdate.
    virtual void LateUpdate(float /*deltaTime*/) {}
    /// Last in the frame, after the end-of-frame routines and the deferred destruction: the frame's logic is over.
    virtual void EndFrame() {}
};

} // namespace hh
