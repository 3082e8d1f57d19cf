/*
 * Builds asset paths by plain string formatting: a name goes into a fixed folder under
 * Assets/GameMain and gets an extension. Names are not checked, so an empty or misspelt one still
 * yields a path. Only the dictionary overload without a language reads outside state; it fetches
 * the current language and passes it to the other overload.
 */
#include "game/common/AssetUtility.h"

#include <fmt/format.h>

#include "engine/core/Assert.h"
#include "framework/localization/LocalizationManager.h"
#include "game/common/GameEntry.h"

namespace hh::game::AssetUtility {
namespace {

// Returns the extension without a dot because the callers' format strings supply it. The result is
// a view, so textExtension must outlive its use, as the callers' literals do.
std::string_view TextOrBytes(bool fromBytes, std::string_view textExtension) {
    return fromBytes ? "bytes" : textExtension;
}

} // namespace

std::string GetConfigAsset(std::string_view name, bool fromBytes) {
    return fmt::format("Assets/GameMain/Configs/{}.{}", name, TextOrBytes(fromBytes, "txt"));
}

std::string GetDataTableAsset(std::string_view name, bool fromBytes) {
    return fmt::format("Assets/GameMain/DataTables/{}.{}", name, TextOrBytes(fromBytes, "txt"));
}

std::string GetDictionaryAsset(std::string_view name, bool fromBytes) {
    const fw::LocalizationManager* localization = GameEntry::Localization();
    // The language is read through this pointer next, so the manager must be installed before the
    // call.
    HH_ASSERT(localization, "dictionary paths need the localisation manager installed in GameEntry");
    return GetDictionaryAsset(name, fromBytes, localization->Language());
}

std::string GetDictionaryAsset(std::string_view name, bool fromBytes, fw::Language language) {
    return fmt::format("Assets/GameMain/Localization/{}/Dictionaries/{}.{}", fw::LanguageName(language), name,
                       TextOrBytes(fromBytes, "xml"));
}

std::string GetFontAsset(std::string_view name) { return fmt::format("Assets/GameMain/Fonts/{}.ttf", name); }

std::string GetSceneAsset(std::string_view name) {
    // No dot in the format, since SceneExtension brings its own: "Level1" gives
    // "Assets/GameMain/Scenes/Level1.scene.json".
    return fmt::format("Assets/GameMain/Scenes/{}{}", name, SceneExtension);
}

std::string GetMusicAsset(std::string_view name) { return fmt::format("Assets/GameMain/Music/{}.wav", name); }

std::string GetSoundAsset(std::string_view name) { return fmt::format("Assets/GameMain/Sounds/{}.wav", name); }

std::string GetEntityAsset(std::string_view name) {
    return fmt::format("Assets/GameMain/Entities/{}{}", name, ObjectTemplateExtension);
}

std::string GetUIFormAsset(std::string_view name) {
    return fmt::format("Assets/GameMain/UI/UIForms/{}{}", name, ObjectTemplateExtension);
}

std::string GetUISoundAsset(std::string_view name) { return fmt::format("Assets/GameMain/UI/UISounds/{}.wav", name); }

} // namespace hh::game::AssetUtility
