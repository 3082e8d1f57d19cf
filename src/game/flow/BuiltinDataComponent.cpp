/*
 * Reads two shipped text files up front and turns them into build information and default strings.
 * FromAssets only loads the raw texts; the two Init methods parse them later, and the dictionary
 * one needs the localization manager to exist by then. The failures differ in weight: bad build
 * info is logged and the run goes on, a bad dictionary ends it.
 */
#include "game/flow/BuiltinDataComponent.h"

#include <fmt/format.h>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "framework/ResourceManager.h"
#include "framework/localization/LocalizationManager.h"
#include "game/common/GameEntry.h"
#include "game/flow/XmlLocalizationHelper.h"

namespace hh::game {
namespace {

BuiltinText ReadBuiltin(const fw::ResourceManager& resources, std::string_view assetName) {
    // The name is filled in before the read, so a failed one can still be reported by file.
    BuiltinText builtin{std::string(assetName), {}};
    if (resources.HasAsset(builtin.assetName))
        if (auto text = ReadTextFile(resources.PathOf(builtin.assetName))) {
            builtin.text = std::move(*text);
            builtin.found = true;
        }
    return builtin;
}

} // namespace

BuiltinDataComponent BuiltinDataComponent::FromAssets(const fw::ResourceManager& resources) {
    return BuiltinDataComponent(ReadBuiltin(resources, BuildInfoAssetName),
                                ReadBuiltin(resources, DefaultDictionaryAssetName));
}

void BuiltinDataComponent::InitBuildInfo() {
    if (m_BuildInfoTextAsset.text.empty())
        return;
    auto parsed = ParseBuildInfo(m_BuildInfoTextAsset.text, m_BuildInfoTextAsset.assetName);
    if (!parsed) {
        Log::Error("build info not read: {}", parsed.ErrorMessage());
        return;
    }
    // Assigned only after a successful parse, so a failure never leaves the fields half filled.
    m_BuildInfo = std::move(*parsed);
}

void BuiltinDataComponent::InitDefaultDictionary() {
    fw::LocalizationManager* localization = GameEntry::Localization();
    if (!localization)
        return;
    // Tests the flag and not the text: a file that was read but is empty goes on to the reader.
    if (!m_DefaultDictionaryTextAsset.found) {
        GameEntry::Quit(BadDataExitCode, fmt::format("the game cannot start: {}: missing or unreadable",
                                                     m_DefaultDictionaryTextAsset.assetName));
        return;
    }
    // The game's own reader, so a failure can say where the text is wrong.
    XmlLocalizationHelper reader;
    // A broken file is a broken install, as a broken "Default" dictionary is: the run stops the same way.
    if (!reader.ParseData(*localization, m_DefaultDictionaryTextAsset.text, {}))
        GameEntry::Quit(BadDataExitCode, fmt::format("the game cannot start: {}: {}",
                                                     m_DefaultDictionaryTextAsset.assetName, reader.LastError()));
}

} // namespace hh::game
