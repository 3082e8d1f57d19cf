#include "game/ui/NoRewardTip.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace hh::game {

void NoRewardTip::Show() {
    m_Elapsed = 0.0f;
    if (group)
        group->SetAlpha(1.0f);
    Owner().SetActive(true);
}

bool NoRewardTip::Shown() const { return Owner().ActiveInHierarchy(); }

void NoRewardTip::Update() {
    // Real time: the tip reads the same whatever the game's time scale does after the card.
    m_Elapsed += Time().UnscaledDeltaTime();
    if (m_Elapsed >= HoldSeconds + FadeSeconds) {
        Owner().SetActive(false);
        return;
    }
    if (group)
        group->SetAlpha(1.0f - std::clamp((m_Elapsed - HoldSeconds) / FadeSeconds, 0.0f, 1.0f));
}

} // namespace hh::game
