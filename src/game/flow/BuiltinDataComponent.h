#pragma once
#include <string>
#include <string_view>

#include "game/flow/BuildInfo.h"

namespace hh::fw {
class ResourceManager;
}

namespace hh::game {

/// A text the build ships beside the program, read before any asynchronous load: its asset name (for messages)
/// and its text, empty when the file is missing.
struct BuiltinText {
    std::string assetName;
    std::string text;
    bool found = false; ///< whether the file was there and read
};

/// The build information and the built-in default dictionary, both available from the very first frame.
class BuiltinDataComponent {
public:
    static constexpr std::string_view BuildInfoAssetName = "Assets/GameMain/Configs/BuildInfo.json";
    static constexpr std::string_view DefaultDictionaryAssetName = "Assets/GameMain/Configs/DefaultDictionary.xml";

    BuiltinDataComponent(BuiltinText buildInfo, BuiltinText defaultDictionary)
        : m_BuildInfoTextAsset(std::move(buildInfo)), m_DefaultDictionaryTextAsset(std::move(defaultDictionary)) {}
    /// Reads both files from the asset root now; a missing one gives an empty text.
    static BuiltinDataComponent FromAssets(const fw::ResourceManager& resources);

    const game::BuildInfo& BuildInfo() const { return m_BuildInfo; }
    /// The built-in dictionary as shipped (every language), read again when the language changes.
    const BuiltinText& DefaultDictionary() const { return m_DefaultDictionaryTextAsset; }

    /// Parses the build-info text; an empty text does nothing, a malformed one is logged naming the file and keeps
    /// the defaults.
    void InitBuildInfo();
    /// Adds the dictionary text's strings to GameEntry::Localization() with the game's dictionary reader; a missing
    /// file or a failed parse stops the run with the bad-data exit code, naming the file (and the line).
    void InitDefaultDictionary();

private:
    BuiltinText m_BuildInfoTextAsset;
    BuiltinText m_DefaultDictionaryTextAsset;
    game::BuildInfo m_BuildInfo;
};

} // namespace hh::game
