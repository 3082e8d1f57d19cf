#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

namespace hh {
class Image;
class Text;
} // namespace hh

namespace hh::game {

class RewardItemData;

/// One taken power-up's countdown: its icon, what it does ("×2 POWER") and the seconds left ("29s"), grown in when
/// shown and shrunk away when dismissed.
class RewardItemUI : public Behaviour {
public:
    /// Size the widget grows to when shown, and shrinks to when dismissed.
    static constexpr float ShownWidth = 240.0f;
    static constexpr float DismissedWidth = 120.0f;
    static constexpr float Height = 100.0f;
    static constexpr float ResizeDuration = 0.5f;

    Text* countdownText = nullptr;
    /// The effect's multiplier and name; optional.
    Text* effectText = nullptr;
    Image* iconImage = nullptr;
    std::string spriteEnergyDrink, spriteProteinPowder, spriteRunningShoes, spriteStrength;
    /// Runs when a countdown finds no time left.
    std::function<void()> OnOverCallback;

    const std::shared_ptr<game::RewardItemData>& RewardItemData() const { return m_RewardItemData; }
    /// Stores the record and shows its kind's icon (a kind without one keeps the icon).
    void SetRewardItemData(std::shared_ptr<game::RewardItemData> record);

    /// Grows the widget in and counts at once.
    void Show();
    /// Shows the whole seconds left (halves to even); none left runs OnOverCallback. Nothing once dismissed.
    void UpdateCountDown();
    /// Stops counting, shrinks the widget and destroys its object.
    void Dismiss();
    bool IsOver() const { return m_IsOver; }

    /// Seconds left as shown: expireTime − now rounded to the nearest whole number, halves to even.
    static int32_t SecondsLeft(float expireTime, double now);
    /// What a power-up of the record does, in the current language: "×2 POWER", "×1.5 SPEED".
    static std::string EffectText(const game::RewardItemData& record);

private:
    Tween Resize(float width, float duration);

    std::shared_ptr<game::RewardItemData> m_RewardItemData;
    bool m_IsOver = false;
    Tween m_Resize;
};

} // namespace hh::game
