#pragma once
#include "engine/core/Behaviour.h"

namespace hh {
class CanvasGroup;
}

namespace hh::game {

/// The line that follows a rewarded card closed before its end: it says plainly that the reward needs the whole
/// card, holds, fades and switches itself off.
class NoRewardTip : public Behaviour {
public:
    static constexpr float HoldSeconds = 2.5f;
    static constexpr float FadeSeconds = 0.5f;

    /// Fades the tip's backdrop and line together.
    CanvasGroup* group = nullptr;

    /// Shows the tip from the start (a second early close restarts it).
    void Show();
    bool Shown() const;

protected:
    void Update() override;

private:
    float m_Elapsed = 0.0f;
};

} // namespace hh::game
