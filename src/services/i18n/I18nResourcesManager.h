#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "services/i18n/I18nCatalog.h"
#include "services/i18n/TranslationFile.h"

namespace hh {
class GameObject;
}

namespace hh::services {

/// Loads one language's strings ("I18n/<code>" over "I18nBase/<code>") and its flag ("Sprites/I18n/<code>") from the
/// resources, and answers look-ups in the loaded language.
class I18nResourcesManager : public Behaviour {
public:
    /// Prefix of every line this service logs.
    static constexpr std::string_view kLogPrefix = "[QuorvelManager.i18nManager] ";

    /// The folder resource paths are relative to; text assets are "<path>.json", pictures "<path>.png".
    void SetResourceRoot(std::filesystem::path root) { m_ResourceRoot = std::move(root); }
    const std::filesystem::path& ResourceRoot() const { return m_ResourceRoot; }
    /// Without a catalogue no language exists.
    void SetCatalog(std::optional<I18nCatalog> catalog) { m_Catalog = std::move(catalog); }
    /// The catalogue asset ("<name>.json" under the resource root) that Prepare loads.
    void SetCatalogName(std::string name) { m_CatalogName = std::move(name); }
    /// Takes the layer's resource root when none was set and loads the named catalogue; a catalogue that does not
    /// load is logged and leaves no language. Runs once.
    void Prepare();

    /// The catalogue's codes in order; empty without a catalogue.
    const std::vector<std::string>& AvailableLanguages() const;
    bool HasLanguage(std::string_view code) const;
    /// Makes the language current; false (the previous one stays) when it is not listed or its file is missing or
    /// invalid. The language already loaded is not read again.
    bool LoadLanguage(const std::string& code);
    /// A translation file as a map, or nothing when it is missing (logged when asked) or invalid (always logged).
    std::optional<I18nStrings> LoadStrings(const std::string& path, bool logMissing) const;
    /// The loaded translation of the key, or the key itself; a key missing from a non-empty language is logged,
    /// naming the context object when there is one.
    std::string GetString(const std::string& key, const GameObject* context = nullptr) const;
    /// The flag's picture file, usable as a UI sprite name; nothing when the language has none.
    std::optional<std::string> GetSprite(std::string_view code) const;

    /// The loaded language's code; "" before the first load.
    const std::string& CurrentLanguage() const { return m_CurrentLanguage; }
    bool HasStrings() const { return m_CurrentStrings.has_value(); }

protected:
    void Awake() override { Prepare(); }

private:
    std::filesystem::path m_ResourceRoot;
    std::string m_CatalogName;
    bool m_Prepared = false;
    std::optional<I18nCatalog> m_Catalog;
    std::optional<I18nStrings> m_CurrentStrings;
    std::string m_CurrentLanguage;
};

} // namespace hh::services
