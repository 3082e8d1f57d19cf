/*
 * Turns sound names into asset paths and hands them to the current sound manager, each kind with
 * its own group and priority. The two name arrays feed both the public lists and the preload.
 * Level completion and full-screen cards also pair their sound with lowering the music.
 */
#include "game/common/GameSound.h"

#include <array>

#include "framework/sound/SoundManager.h"
#include "game/common/AssetUtility.h"
#include "game/common/Constant.h"
#include "game/common/GameEntry.h"

namespace hh::game::GameSound {
namespace {

// A name left out here still plays, but is neither listed nor preloaded. The size is written out:
// a count above the number of names would leave empty names at the end.
constexpr std::array<std::string_view, 12> kEffects{WeightPickUp, Delivery,     Repetition,     StrengthUp,
                                                    LevelComplete, Purchase,    CannotAfford,   PowerUpTaken,
                                                    PowerUpExpired, PartnerUnlocked, PartnerReward, BatteryCollected};
constexpr std::array<std::string_view, 3> kUISounds{Tap, CardOpen, CardClose};

} // namespace

// The span views an array that lives for the whole run, so callers may keep it.
std::span<const std::string_view> Effects() { return kEffects; }
std::span<const std::string_view> UISounds() { return kUISounds; }

void Play(std::string_view name, float pitch) {
    if (fw::SoundManager* sound = GameEntry::Sound())
        sound->PlaySound(AssetUtility::GetSoundAsset(name), "Sound", Constant::AssetPriority::SoundAsset,
                         fw::PlaySoundParams{.volume = 1.0f, .pitch = pitch});
}

void PlayUI(std::string_view name) {
    if (fw::SoundManager* sound = GameEntry::Sound())
        sound->PlaySound(AssetUtility::GetUISoundAsset(name), "UISound", Constant::AssetPriority::UISoundAsset);
}

void PlayMusic(std::string_view sceneName) {
    if (fw::SoundManager* sound = GameEntry::Sound())
        sound->PlaySound(AssetUtility::GetMusicAsset(sceneName), fw::SoundManager::kMusicGroup,
                         Constant::AssetPriority::MusicAsset, fw::PlaySoundParams{.volume = 0.6f, .pitch = 1.0f});
}

void PlayLevelComplete() {
    Play(LevelComplete);
    // This lowering is timed and needs no second call, unlike the card's, which lasts until
    // OnFullscreenCard(false).
    if (fw::SoundManager* sound = GameEntry::Sound())
        sound->DuckMusicFor(LevelCompleteDuckSeconds);
}

void OnFullscreenCard(bool visible) {
    PlayUI(visible ? CardOpen : CardClose);
    if (fw::SoundManager* sound = GameEntry::Sound())
        sound->SetMusicDucked(visible);
}

// Music is not read here, only the two short-sound lists.
void PreloadAll(fw::SoundManager& sound) {
    for (std::string_view name : kEffects)
        sound.Preload(AssetUtility::GetSoundAsset(name));
    for (std::string_view name : kUISounds)
        sound.Preload(AssetUtility::GetUISoundAsset(name));
}

} // namespace hh::game::GameSound
