#pragma once
#include <string>
#include <string_view>

#include "framework/localization/Language.h"

namespace hh::game {

/// Turns the short asset names of the data tables into the framework's asset names ("Assets/GameMain/...").
namespace AssetUtility {

/// The engine's file extension of scene assets.
inline constexpr std::string_view SceneExtension = ".scene.json";
/// The engine's file extension of object templates (entities and UI forms).
inline constexpr std::string_view ObjectTemplateExtension = ".json";

std::string GetConfigAsset(std::string_view name, bool fromBytes);
std::string GetDataTableAsset(std::string_view name, bool fromBytes);
/// In the localisation manager's current language (GameEntry::Localization() must be installed).
std::string GetDictionaryAsset(std::string_view name, bool fromBytes);
std::string GetDictionaryAsset(std::string_view name, bool fromBytes, fw::Language language);
std::string GetFontAsset(std::string_view name);
std::string GetSceneAsset(std::string_view name);
/// Music is WAV like every other sound: the sound tool renders it and the engine reads WAV only.
std::string GetMusicAsset(std::string_view name);
std::string GetSoundAsset(std::string_view name);
std::string GetEntityAsset(std::string_view name);
std::string GetUIFormAsset(std::string_view name);
std::string GetUISoundAsset(std::string_view name);

} // namespace AssetUtility

} // namespace hh::game
