#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace hh::app {

/// The kinds of button the autoplay bot presses.
enum class BotButton {
    Train,
    Release,
    BatteryUpgrade,
    PartnerUnlock,
    PartnerUpgrade,
    PartnerClose,
    PowerUpClaim,
    RandomReward,
    AdClose,
};
inline constexpr size_t kBotButtonKinds = 9;
/// The run report's key for each kind, in the order of BotButton.
inline constexpr std::array<const char*, kBotButtonKinds> kBotButtonKeys{
    "train", "release", "batteryUpgrade", "partnerUnlock", "partnerUpgrade", "partnerClose", "powerUpClaim",
    "randomReward", "adClose"};

/// What the bot's taps came to over a run.
struct BotPresses {
    /// Taps that pressed a button through the UI, by kind.
    std::array<int64_t, kBotButtonKinds> pressed{};
    /// Taps the bot wanted on a shown button that a finger could not have made there: off screen or covered.
    int64_t notPressable = 0;

    int64_t Of(BotButton kind) const { return pressed[static_cast<size_t>(kind)]; }
    void Count(BotButton kind) { ++pressed[static_cast<size_t>(kind)]; }
};

} // namespace hh::app
