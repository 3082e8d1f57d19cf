#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/Tween.h"
#include "game/data/GameNumberData.h"

namespace hh::game {

/// Short display strings of 64-bit numbers, and the rolling power counter.
class CommonComponent {
public:
    /// Writes a label's text.
    using LabelSetter = std::function<void(const std::string& text)>;

    /// Seconds a roll takes.
    static constexpr float RollDuration = 0.4f;

    /// Forgets the last roll: the next one starts from 0. The launch calls it once.
    void InitCommonComponent();

    /// Below 1000 the number itself with no suffix; above, one decimal cut off (not rounded) and the suffix of its
    /// magnitude: 1099 → (1, "K"), 1999999 → (1.9, "M"). There is nothing above "Q".
    static GameNumberData FormatGameNumber(int64_t number);
    /// The number part in the general float format ("." as the separator on every device), then the suffix:
    /// 1100 → "1.1K", 2500000000 → "2.5B".
    static std::string FormatGameNumberString(int64_t number);
    /// A rolling counter's text at value: a whole number without a unit, else at most two decimals (floored) and
    /// the unit.
    static std::string FormatRollText(float value, const std::string& unit);

    /// Rolls the label from the number part shown last to newScore's over RollDuration on GameEntry::Tweens():
    /// whole numbers without a suffix, at most two decimals (floored) with the new suffix throughout. Does nothing
    /// when newScore equals the last number part (so only below 1000). A new roll replaces a running one, so the
    /// label always ends on the newest value. The label setter must stay callable until the returned tween ends
    /// (kill it when the label goes away).
    Tween ScoreRolling(LabelSetter label, int64_t newScore);

private:
    float m_OldScore = 0.0f;
    Tween m_Roll;
};

} // namespace hh::game
