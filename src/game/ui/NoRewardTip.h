#pragma once
#include "engine/core/Behaviour.h"

namespace hh {
class Text;
}

namespace hh::game {

/// The line that follows a rewarded card closed before its end: it says plainly that the reward needs the whole
/// card, holds, fades and switches itself off.
class NoRewardTip : public Behaviour {
public:
    static constexpr float HoldSeconds = 2.5f;
    static constexpr float FadeSeconds = 0.5f;

    /// The label that fades; its own colour's alpha is what the tip changes.
    Text* label = nullptr;

    /// Shows the tip from the start (a second early close restarts it).
    void Show();
    bool Shown() const;

protected:
    void Update() override;

private:
    void SetAlpha(float alpha);

    float m_Elapsed = 0.0f;
};

} // namespace hh::game
