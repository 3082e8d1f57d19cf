#pragma once
#include "engine/core/Behaviour.h"

namespace hh {
class Button;
class Transform;
} // namespace hh

namespace hh::game {

/// The random reward popup: a glow spinning behind it and a slow pulse, running from creation whether shown or not.
class RandomRewardUI : public Behaviour {
public:
    static constexpr float GlowTurnDuration = 2.0f;
    static constexpr float PulseScale = 1.2f;
    static constexpr float PulseDuration = 1.2f;

    /// The glow behind the popup; may be null.
    Transform* glowTransform = nullptr;
    /// The control that takes the reward (the popup itself, from the template); may be null.
    Button* control = nullptr;

    void Show();
    void Dismiss();

protected:
    void Awake() override;
};

} // namespace hh::game
