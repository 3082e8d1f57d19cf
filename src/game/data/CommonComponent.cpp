/*
 * Shortens 64-bit numbers to a number part and a suffix, and rolls a label between such number
 * parts. Each roll starts from the number part the previous one aimed at, which the component
 * remembers until it is initialised again.
 */
#include "game/data/CommonComponent.h"

#include <cmath>

#include "engine/core/Assert.h"
#include "engine/tween/TweenManager.h"
#include "game/data/GeneralFloatFormat.h"
#include "game/common/GameEntry.h"

namespace hh::game {
namespace {

struct Magnitude {
    int64_t from; ///< the smallest number shown with this suffix
    int64_t divisor;
    const char* unit;
};

// Largest first; the number part is ⌊n / divisor⌋ / 10, so it keeps exactly one decimal, cut off.
constexpr Magnitude kMagnitudes[] = {
    {1'000'000'000'000'000, 100'000'000'000'000, "Q"},
    {1'000'000'000'000, 100'000'000'000, "T"},
    {1'000'000'000, 100'000'000, "B"},
    {1'000'000, 100'000, "M"},
    {1'000, 100, "K"},
};

} // namespace

void CommonComponent::InitCommonComponent() {
    m_Roll.Kill();
    m_Roll = Tween();
    // A score of 0 straight after this counts as unchanged, so its label is not written.
    m_OldScore = 0.0f;
}

GameNumberData CommonComponent::FormatGameNumber(int64_t number) {
    // The first row that fits wins, hence the descending order. 12345 takes "K": 12345 / 100 = 123
    // in integers, then 12.3. Negative numbers match no row and stay unshortened.
    for (const Magnitude& magnitude : kMagnitudes)
        if (number >= magnitude.from)
            return GameNumberData(static_cast<float>(number / magnitude.divisor) / 10.0f, magnitude.unit);
    return GameNumberData(static_cast<float>(number), "");
}

std::string CommonComponent::FormatGameNumberString(int64_t number) {
    const GameNumberData data = FormatGameNumber(number);
    return FormatGeneralFloat(data.Number) + data.Unit;
}

std::string CommonComponent::FormatRollText(float value, const std::string& unit) {
    if (unit.empty())
        return FormatGeneralFloat(std::floor(value));
    // 1.239 becomes 123.9, is floored to 123 and shows as 1.23.
    return FormatGeneralFloat(std::floor(value * 100.0f) / 100.0f) + unit;
}

Tween CommonComponent::ScoreRolling(LabelSetter label, int64_t newScore) {
    // The old number part is scaled while newScore is not, so only scores below 1000 ever stop here.
    if (m_OldScore == static_cast<float>(newScore))
        return Tween();
    TweenManager* tweens = GameEntry::Tweens();
    HH_ASSERT(tweens, "score rolls need the tween manager installed in GameEntry");
    m_Roll.Kill();
    const GameNumberData number = FormatGameNumber(newScore);
    // Copied, because m_OldScore is overwritten below while the tween keeps its getter.
    const float from = m_OldScore;
    m_Roll =
        tweens->To<float>([from] { return from; },
                          [label = std::move(label), unit = number.Unit](float value) {
                              label(FormatRollText(value, unit));
                          },
                          number.Number, RollDuration);
    // This is the target, not the value on display: a roll to 50 interrupted at 20 is followed by
    // one starting from 50.
    m_OldScore = number.Number;
    return m_Roll;
}

} // namespace hh::game
