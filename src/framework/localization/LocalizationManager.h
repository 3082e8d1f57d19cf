#pragma once
#include <map>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <fmt/args.h>
#include <fmt/format.h>

#include "engine/core/Result.h"
#include "framework/EventPool.h"
#include "framework/Object.h"
#include "framework/ResourceManager.h"
#include "framework/localization/ILocalizationHelper.h"
#include "framework/localization/Language.h"

namespace hh::fw {

/// A dictionary's text and the name its errors carry.
struct DictionaryText {
    std::string_view assetName;
    std::string_view text;
};

/// The dictionary of localised strings by key and the current language.
class LocalizationManager : public Object {
public:
    /// The current language starts as the system language (English when that is Unspecified).
    LocalizationManager(ResourceManager& resources, EventPool& events, fw::Language systemLanguage);

    /// The helper that reads dictionary assets; none until set.
    void SetHelper(std::unique_ptr<ILocalizationHelper> helper) { m_Helper = std::move(helper); }

    fw::Language Language() const { return m_Language; }
    /// Unspecified is refused (a bug).
    void SetLanguage(fw::Language language);
    /// Replaces every string by the dictionaries' strings in `language`, read by the helper in order, at once. When
    /// one fails the language and the strings stay as they were and the error names the dictionary and the line.
    Status SwitchLanguage(fw::Language language, std::span<const DictionaryText> dictionaries);
    /// Changes whenever the language does, so texts shown from the dictionary know to look their keys up again.
    uint64_t Generation() const { return m_Generation; }
    /// The device's language, as given by the app.
    fw::Language SystemLanguage() const { return m_SystemLanguage; }

    /// Loads the dictionary asset on a later frame, hands its text to the helper, and raises LoadDictionarySuccess
    /// or LoadDictionaryFailure with the user data.
    void ReadData(const std::string& assetName, int priority, UserData userData = {});
    /// Hands a dictionary text (the built-in one) to the helper at once; false when it fails or no helper is set.
    bool ParseData(std::string_view text, const UserData& userData = {});

    /// False when the key is taken (the first value stays).
    bool AddRawString(std::string_view key, std::string_view value);
    bool HasRawString(std::string_view key) const { return m_Strings.find(key) != m_Strings.end(); }
    /// The stored value, unformatted; "" when missing.
    std::string GetRawString(std::string_view key) const;
    bool RemoveRawString(std::string_view key);
    void RemoveAllRawStrings() { m_Strings.clear(); }
    size_t DictionaryCount() const { return m_Strings.size(); }

    /// The value, or "<NoKey>" + key when missing.
    std::string GetString(std::string_view key) const;
    /// The value with {0}, {1}, ... filled from the arguments; "<NoKey>" + key when missing, "<Error>" + key
    /// + value when the value does not fit the arguments.
    template <class... Args>
    std::string GetString(std::string_view key, const Args&... args) const {
        fmt::dynamic_format_arg_store<fmt::format_context> store;
        (store.push_back(args), ...);
        return Format(key, store);
    }

private:
    std::string Format(std::string_view key, const fmt::dynamic_format_arg_store<fmt::format_context>& args) const;
    void FireFailure(const std::string& assetName, const std::string& error, const UserData& userData);

    ResourceManager& m_Resources;
    EventPool& m_Events;
    std::unique_ptr<ILocalizationHelper> m_Helper;
    fw::Language m_SystemLanguage;
    fw::Language m_Language;
    uint64_t m_Generation = 0;
    std::map<std::string, std::string, std::less<>> m_Strings;
};

} // namespace hh::fw
