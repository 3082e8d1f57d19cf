/*
 * Keeps the strings of the current language in one map and fills it through a replaceable helper.
 * Text reaches the helper by an asset load, a direct parse or a language switch, and a reader such
 * as ParseXmlDictionary hands each string back through AddRawString. A switch starts from an empty
 * map and restores the old one on failure, while the other two routes add to what is already
 * there. GetString answers a missing key with marked text, so a gap shows on screen.
 */
#include "framework/localization/LocalizationManager.h"

#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "framework/localization/LocalizationEvents.h"
#include "framework/LoadEventArgs.h"

namespace hh::fw {

// Falling back to English keeps m_Language from starting as Unspecified, the value SetLanguage and
// SwitchLanguage refuse.
LocalizationManager::LocalizationManager(ResourceManager& resources, EventPool& events, fw::Language systemLanguage)
    : m_Resources(resources), m_Events(events), m_SystemLanguage(systemLanguage),
      m_Language(systemLanguage == fw::Language::Unspecified ? fw::Language::English : systemLanguage) {}

// Changes only the language and the generation; the strings already in the map stay until they are
// removed or SwitchLanguage replaces them.
void LocalizationManager::SetLanguage(fw::Language language) {
    HH_ASSERT(language != fw::Language::Unspecified, "the current language cannot be Unspecified");
    if (m_Language != language)
        ++m_Generation;
    m_Language = language;
}

Status LocalizationManager::SwitchLanguage(fw::Language language, std::span<const DictionaryText> dictionaries) {
    HH_ASSERT(language != fw::Language::Unspecified, "the current language cannot be Unspecified");
    if (!m_Helper)
        return Error{"a language was switched before a dictionary reader was set"};
    // Staged: the helper adds to the live strings, so the old ones are put aside and come back on a failure.
    const fw::Language oldLanguage = m_Language;
    auto oldStrings = std::exchange(m_Strings, {});
    // Must be set before parsing, because the reader asks the manager for its language to choose
    // which strings to add.
    m_Language = language;
    for (const DictionaryText& dictionary : dictionaries) {
        if (m_Helper->ParseData(*this, dictionary.text, {}))
            continue;
        const std::string why = m_Helper->LastError();
        // Language and strings go back together, and strings added by earlier dictionaries in the
        // span are dropped with the failed one. The generation has not moved yet, so texts on
        // screen are not told to refresh.
        m_Language = oldLanguage;
        m_Strings = std::move(oldStrings);
        return Error{fmt::format("{}: {}", dictionary.assetName,
                                 why.empty() ? "the dictionary is malformed or repeats a key" : why)};
    }
    // Counts up even when the language is the same as before, since the strings were replaced. An
    // empty span also gets here and leaves the map empty.
    ++m_Generation;
    return {};
}

void LocalizationManager::ReadData(const std::string& assetName, int priority, UserData userData) {
    m_Resources.LoadText(
        assetName, priority,
        [this](const Asset& asset, float duration, const UserData& data) {
            // Checked when the text arrives, not when the load is requested, so a helper set in
            // between is still used.
            if (!m_Helper)
                return FireFailure(asset.name, fmt::format("{}: no dictionary reader is set", asset.name), data);
            // The strings go into the live map. Those added before a failing key stay there,
            // unlike in SwitchLanguage.
            if (!m_Helper->ParseData(*this, asset.text, data)) {
                const std::string why = m_Helper->LastError();
                return FireFailure(asset.name,
                                   why.empty() ? fmt::format("{}: the dictionary is malformed or repeats a key ({} "
                                                             "language)",
                                                             asset.name, LanguageName(m_Language))
                                               : fmt::format("{}: {}", asset.name, why),
                                   data);
            }
            FireLoadSuccess<LoadDictionarySuccessEventArgs>(m_Events, this, asset.name, duration, data);
        },
        [this](const std::string& name, const std::string& error, const UserData& data) {
            FireFailure(name, error, data);
        },
        std::move(userData));
}

bool LocalizationManager::ParseData(std::string_view text, const UserData& userData) {
    if (!m_Helper) {
        Log::Error("a dictionary was parsed before a dictionary reader was set");
        return false;
    }
    return m_Helper->ParseData(*this, text, userData);
}

// emplace leaves an existing entry alone, so adding "Title" as "A" and then as "B" returns false
// and keeps "A".
bool LocalizationManager::AddRawString(std::string_view key, std::string_view value) {
    return m_Strings.emplace(std::string(key), std::string(value)).second;
}

std::string LocalizationManager::GetRawString(std::string_view key) const {
    auto it = m_Strings.find(key);
    return it == m_Strings.end() ? std::string() : it->second;
}

bool LocalizationManager::RemoveRawString(std::string_view key) {
    auto it = m_Strings.find(key);
    if (it == m_Strings.end())
        return false;
    m_Strings.erase(it);
    return true;
}

std::string LocalizationManager::GetString(std::string_view key) const {
    auto it = m_Strings.find(key);
    return it == m_Strings.end() ? fmt::format("<NoKey>{}", key) : it->second;
}

// Serves the GetString overload with arguments; without arguments the stored text is returned with
// its placeholders untouched.
std::string LocalizationManager::Format(std::string_view key,
                                        const fmt::dynamic_format_arg_store<fmt::format_context>& args) const {
    auto it = m_Strings.find(key);
    if (it == m_Strings.end())
        return fmt::format("<NoKey>{}", key);
    try {
        // The pattern is data, so a mismatch shows up only at run time, as an exception. For key
        // "Score" with value "{0} of {1}" and one argument, the catch gives "<Error>Score,{0} of
        // {1}".
        return fmt::vformat(it->second, args);
    } catch (const fmt::format_error& e) {
        Log::Warn("localised string '{}' = '{}' does not fit its arguments: {}", key, it->second, e.what());
        return fmt::format("<Error>{},{}", key, it->second);
    }
}

void LocalizationManager::FireFailure(const std::string& assetName, const std::string& error,
                                      const UserData& userData) {
    FireLoadFailure<LoadDictionaryFailureEventArgs>(m_Events, this, assetName, error, userData);
}

} // namespace hh::fw
