#pragma once
#include <span>
#include <string_view>

namespace hh::fw {
class SoundManager;
}

namespace hh::game {

/// The game's sounds by name, and how it plays them: through GameEntry::Sound() and the asset paths of
/// AssetUtility. tools/sounds renders every file named here.
namespace GameSound {

// Effects, under Sounds/.
inline constexpr std::string_view WeightPickUp = "WeightPickUp";
inline constexpr std::string_view Delivery = "Delivery";
inline constexpr std::string_view Repetition = "Repetition";
inline constexpr std::string_view StrengthUp = "StrengthUp";
inline constexpr std::string_view LevelComplete = "LevelComplete";
inline constexpr std::string_view Purchase = "Purchase";
inline constexpr std::string_view CannotAfford = "CannotAfford";
inline constexpr std::string_view PowerUpTaken = "PowerUpTaken";
inline constexpr std::string_view PowerUpExpired = "PowerUpExpired";
inline constexpr std::string_view PartnerUnlocked = "PartnerUnlocked";
inline constexpr std::string_view PartnerReward = "PartnerReward";
inline constexpr std::string_view BatteryCollected = "BatteryCollected";
// Interface sounds, under UI/UISounds/.
inline constexpr std::string_view Tap = "Tap";
inline constexpr std::string_view CardOpen = "CardOpen";
inline constexpr std::string_view CardClose = "CardClose";

/// Seconds the music stays lowered under the level-complete fanfare.
inline constexpr float LevelCompleteDuckSeconds = 1.6f;

std::span<const std::string_view> Effects();
std::span<const std::string_view> UISounds();

/// Plays an effect; `pitch` 1 as rendered. Nothing without a sound manager.
void Play(std::string_view name, float pitch = 1.0f);
void PlayUI(std::string_view name);
/// Starts the scene's loop: music is named after the level scene it plays in.
void PlayMusic(std::string_view sceneName);
/// The fanfare of a finished level, with the music lowered under it.
void PlayLevelComplete();
/// A full-screen card (an advertisement) came up or went: its sound, and the music lowered while it shows.
void OnFullscreenCard(bool visible);

/// Reads every effect and interface sound, so none reads a file the first time it plays.
void PreloadAll(fw::SoundManager& sound);

} // namespace GameSound

} // namespace hh::game
