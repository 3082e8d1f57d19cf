/*
 * Finds, reads and holds the strings of one language at a time. Prepare settles the resource root
 * and loads the catalogue; LoadLanguage then replaces the current strings and code together, and
 * GetString reads them. The catalogue decides which codes may be loaded, so LoadLanguage fails
 * until there is one.
 */
#include "services/i18n/I18nResourcesManager.h"

#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "services/core/BaseManager.h"
#include "services/core/QuorvelManager.h"
#include "services/core/ServicesSettings.h"
#include "services/i18n/LanguageCode.h"

namespace hh::services {

void I18nResourcesManager::Prepare() {
    if (m_Prepared)
        return;
    // Set before the load, so a catalogue that fails is not tried again when Prepare is called a
    // second time.
    m_Prepared = true;
    if (m_ResourceRoot.empty() && BaseManager::Root())
        m_ResourceRoot = BaseManager::Root()->Settings().resourcesRoot;
    // Without a name, a catalogue given through SetCatalog stays in use.
    if (m_CatalogName.empty())
        return;
    Result<I18nCatalog> catalog = I18nCatalog::Load(m_ResourceRoot / (m_CatalogName + ".json"));
    if (!catalog) {
        Log::Error("{}{}", kLogPrefix, catalog.ErrorMessage());
        return;
    }
    m_Catalog = std::move(*catalog);
}

const std::vector<std::string>& I18nResourcesManager::AvailableLanguages() const {
    static const std::vector<std::string> s_None;
    return m_Catalog ? m_Catalog->Languages() : s_None;
}

bool I18nResourcesManager::HasLanguage(std::string_view code) const {
    return m_Catalog && m_Catalog->Contains(code);
}

bool I18nResourcesManager::LoadLanguage(const std::string& code) {
    // Only catalogue codes (checked to be two letters when the catalogue loads) become file paths.
    if (!HasLanguage(code) || !IsLanguageCode(code))
        return false;
    if (code == m_CurrentLanguage && m_CurrentStrings)
        return true;
    // This file is required and its absence is logged; the base file below is optional, so its
    // absence is silent. If this one has {"play": "Go"} and the base {"play": "Play", "quit":
    // "Quit"}, the merged strings are "Go" and "Quit".
    std::optional<I18nStrings> strings = LoadStrings("I18n/" + code, true);
    if (!strings)
        return false;
    if (std::optional<I18nStrings> base = LoadStrings("I18nBase/" + code, false))
        strings->merge(*base); // keeps the game's own entry where both files have the key
    // Nothing is assigned until loading has succeeded, so a failed switch leaves the old strings
    // and code in use.
    m_CurrentStrings = std::move(strings);
    m_CurrentLanguage = code;
    return true;
}

std::optional<I18nStrings> I18nResourcesManager::LoadStrings(const std::string& path, bool logMissing) const {
    const std::filesystem::path file = m_ResourceRoot / (path + ".json");
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        if (logMissing)
            Log::Error("{}Translation file not found: {}", kLogPrefix, path);
        return std::nullopt;
    }
    Result<std::string> text = ReadTextFile(file);
    if (!text) {
        Log::Error("{}Invalid translation file {}: {}", kLogPrefix, path, text.ErrorMessage());
        return std::nullopt;
    }
    Result<I18nStrings> strings = ParseTranslation(*text, file.string());
    if (!strings) {
        Log::Error("{}Invalid translation file {}: {}", kLogPrefix, path, strings.ErrorMessage());
        return std::nullopt;
    }
    return std::move(*strings);
}

std::string I18nResourcesManager::GetString(const std::string& key, const GameObject* context) const {
    if (!m_CurrentStrings)
        return key;
    if (auto it = m_CurrentStrings->find(key); it != m_CurrentStrings->end())
        return it->second;
    // A language with no strings at all returns its keys quietly; otherwise each look-up would log
    // an error.
    if (m_CurrentStrings->empty())
        return key;
    if (context)
        Log::Error("{}Couldn't find the {} translation for \"{}\" (on '{}')", kLogPrefix, m_CurrentLanguage, key,
                   context->Name());
    else
        Log::Error("{}Couldn't find the {} translation for \"{}\"", kLogPrefix, m_CurrentLanguage, key);
    return key;
}

std::optional<std::string> I18nResourcesManager::GetSprite(std::string_view code) const {
    // The code becomes part of a path, so anything but two capital letters is turned away first.
    // The catalogue is not asked, so an unlisted language can still have a flag.
    if (!IsLanguageCode(code))
        return std::nullopt;
    const std::filesystem::path file = m_ResourceRoot / "Sprites/I18n" / (std::string(code) + ".png");
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    // An absolute path: the UI's sprite lookup takes it as it is.
    return std::filesystem::absolute(file, error).string();
}

} // namespace hh::services
