#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/tween/Sequence.h"

namespace hh {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace hh

namespace hh::game {

class RewardItemData;

/// The watch-ad button over the power-up the player stands on: a pulsing claim control, the power-up's labels, and
/// a short rising tip when no rewarded ad is ready.
class PowerUpButton : public Behaviour {
public:
    static constexpr float PulseScale = 1.1f;
    static constexpr float PulseDuration = 0.5f;
    /// The tip starts this far below the claim control and rises TipRise in TipRiseDuration.
    static constexpr float TipDrop = 50.0f;
    static constexpr float TipRise = 30.0f;
    static constexpr float TipRiseDuration = 0.3f;
    static constexpr float TipHold = 0.8f;
    static constexpr float TipFadeDuration = 0.3f;

    RectTransform* claimButton = nullptr;
    Text* powerUpText = nullptr;
    Text* timeText = nullptr;
    Text* titleText = nullptr;
    Text* descText = nullptr;
    Text* valueText = nullptr;
    Image* iconImage = nullptr;
    std::string spriteEnergyDrink, spriteProteinPowder, spriteRunningShoes;
    GameObject* IconBar = nullptr;
    GameObject* IconMove = nullptr;
    GameObject* IconLight = nullptr;
    Text* AdLoadingText = nullptr;
    /// The controls that claim the power-up and let it go (from the template); may be null.
    Button* claimControl = nullptr;
    Button* missControl = nullptr;

    void SetPowerUpText(std::string text);
    void SetTimeText(std::string text);

    /// Title, description, value and icon of kinds 1 to 3; other kinds change nothing.
    void SetRewardItemData(const RewardItemData& record);
    /// The "no ad yet" tip rises from under the claim control and fades; a new tip cuts the running one short.
    void ShowADLoadingTip();
    /// The tip's animation while it runs.
    const Sequence& AdLoadingTipSequence() const { return m_AdLoadingTipSeq; }

protected:
    void Start() override;

private:
    void SetTipAlpha(float alpha);

    Sequence m_AdLoadingTipSeq;
};

} // namespace hh::game
