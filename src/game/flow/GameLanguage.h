#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "framework/localization/Language.h"

namespace hh::fw {
class ResourceManager;
class SettingManager;
} // namespace hh::fw

namespace hh::game::GameLanguage {

/// What decides the language the game starts in.
struct StartChoice {
    /// The language the player chose in the publisher layer's settings window, when it holds one.
    std::optional<fw::Language> publisher;
    /// "Setting.Language" as stored, when it names a language.
    std::optional<fw::Language> stored;
    /// The device's language (English when it reports none).
    fw::Language device = fw::Language::English;
};

/// The settings window's choice, else the stored one, else the device's; a language the game has no dictionary
/// for plays in English.
fw::Language StartLanguage(const StartChoice& choice, const fw::ResourceManager& resources);
/// Whether the game ships a "Default" dictionary in the language.
bool HasDictionary(const fw::ResourceManager& resources, fw::Language language);
/// The language of a publisher layer code ("FR"); nothing for a code no language has.
std::optional<fw::Language> FromCode(std::string_view code);
/// The resource variant of a language's assets: "en-us", "fr-fr", ...; English's for one the game lacks.
std::string VariantOf(fw::Language language);
/// Writes the language under "Setting.Language" and saves the settings when it changed; a failed save is logged.
void Remember(fw::SettingManager& settings, fw::Language language);

/// Replaces the game's dictionary (the built-in one and "Default") by the language's at once and remembers it.
/// A language without a dictionary, or one that does not read, leaves everything as it was and says why.
Status Switch(fw::Language language);
/// From now on the game follows each language chosen in the publisher layer's settings window.
void FollowPublisher();

} // namespace hh::game::GameLanguage
