/*
 * Reads the layer's configuration from JSON strictly: a table maps each accepted key to a reader
 * that checks the value's type and stores it, and to the words used when the check fails. Parse
 * walks the document through that table and stops at the first fault. Both Load overloads end in
 * Parse, so a plain asset and an asset merged with a profile obey the same rules. Keys that are
 * absent keep the defaults of the struct.
 */
#include "services/core/QuorvelConfig.h"

#include <functional>
#include <map>

#include <fmt/format.h>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

namespace hh::services {
namespace {

using Reader = std::function<bool(QuorvelConfig& config, const nlohmann::json& value)>;

// Builds the reader for one field from its member pointer; the type checks are picked at compile
// time from the field's type. A reader returns false before storing anything, and the caller words
// the error.
template <class T>
Reader Field(T QuorvelConfig::*member) {
    return [member](QuorvelConfig& config, const nlohmann::json& value) {
        // The exact types come before the general is_arithmetic_v branch, which bool, unsigned and
        // int would also match and which would let 2.5 through for an int.
        if constexpr (std::is_same_v<T, bool>) {
            if (!value.is_boolean())
                return false;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!value.is_string())
                return false;
        } else if constexpr (std::is_same_v<T, unsigned>) {
            // The JSON library stores a parsed 3 as unsigned but -3 as signed and 3.0 as floating,
            // so only the first passes here.
            if (!value.is_number_unsigned())
                return false;
        } else if constexpr (std::is_same_v<T, int>) {
            // True for signed and unsigned whole numbers alike, so -1 and 6 pass while 6.0 does
            // not.
            if (!value.is_number_integer())
                return false;
        } else if constexpr (std::is_arithmetic_v<T>) {
            // Whole numbers count too: both 20 and 20.5 are accepted for a field in seconds.
            if (!value.is_number())
                return false;
        } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
            if (!value.is_array())
                return false;
            // One entry that is not a string refuses the whole array; an empty array passes and
            // clears the list.
            for (const auto& entry : value)
                if (!entry.is_string())
                    return false;
        }
        config.*member = value.get<T>();
        return true;
    };
}

bool ReadLogs(QuorvelConfig& config, const nlohmann::json& value) {
    static const std::map<std::string, QuorvelLogCategories, std::less<>> names = {
        {"OrvixResourceLoad", QuorvelLogCategories::OrvixResourceLoad},
        {"OrvixRequests", QuorvelLogCategories::OrvixRequests},
        {"MediationSdk", QuorvelLogCategories::MediationSdk},
    };
    if (!value.is_array())
        return false;
    QuorvelLogCategories flags = QuorvelLogCategories::None;
    for (const auto& entry : value) {
        // A non-string entry is sent to end() without calling get, which would throw on it, and so
        // fails like an unknown name.
        auto it = entry.is_string() ? names.find(entry.get<std::string>()) : names.end();
        if (it == names.end())
            return false;
        // Names combine as bits: OrvixResourceLoad (1) and MediationSdk (4) give 5. Repeating a
        // name changes nothing, and an empty array leaves None.
        flags = flags | it->second;
    }
    config.activeLogs = flags;
    return true;
}

bool ReadObject(QuorvelConfig& config, const nlohmann::json& value) {
    if (!value.is_object())
        return false;
    // Kept as raw JSON; the bootstrapper has the SDK's own settings type parse it later.
    config.mediationSdk = value;
    return true;
}

// The table of accepted keys, built once on the first call. A new field of QuorvelConfig needs a
// row here, or its key is refused as unknown; the text completes the message "expected ...".
const std::map<std::string, std::pair<Reader, const char*>, std::less<>>& Readers() {
    static const std::map<std::string, std::pair<Reader, const char*>, std::less<>> readers = {
        {"gameQuorvelId", {Field(&QuorvelConfig::gameQuorvelId), "a string"}},
        {"ABVersion", {Field(&QuorvelConfig::ABVersion), "a whole number >= 0"}},
        {"ABForcedSample", {Field(&QuorvelConfig::ABForcedSample), "a string"}},
        {"ABSamples", {Field(&QuorvelConfig::ABSamples), "an array of strings"}},
        {"ABDebugLog", {Field(&QuorvelConfig::ABDebugLog), "true or false"}},
        {"UseBanners", {Field(&QuorvelConfig::UseBanners), "true or false"}},
        {"TransparentBannerBackground", {Field(&QuorvelConfig::TransparentBannerBackground), "true or false"}},
        {"displayBannerOnStart", {Field(&QuorvelConfig::displayBannerOnStart), "true or false"}},
        {"InterstitialInterval", {Field(&QuorvelConfig::InterstitialInterval), "a number of seconds"}},
        {"rewardedResetDelay", {Field(&QuorvelConfig::rewardedResetDelay), "true or false"}},
        {"useCustomFirstInterDelay", {Field(&QuorvelConfig::useCustomFirstInterDelay), "true or false"}},
        {"firstInterstitialDelay", {Field(&QuorvelConfig::firstInterstitialDelay), "a number of seconds"}},
        {"SkipFirstInterCall", {Field(&QuorvelConfig::SkipFirstInterCall), "true or false"}},
        {"PauseGameDuringAd", {Field(&QuorvelConfig::PauseGameDuringAd), "true or false"}},
        {"activeLogs", {ReadLogs, "an array of OrvixResourceLoad, OrvixRequests, MediationSdk"}},
        {"overrideSettingsWindow", {Field(&QuorvelConfig::overrideSettingsWindow), "true or false"}},
        {"newSettingsWindowTemplate", {Field(&QuorvelConfig::newSettingsWindowTemplate), "a string"}},
        {"SocialAppId", {Field(&QuorvelConfig::SocialAppId), "a string"}},
        {"MmpAttribution", {Field(&QuorvelConfig::MmpAttribution), "true or false"}},
        {"AndroidInterstitial", {Field(&QuorvelConfig::AndroidInterstitial), "a string"}},
        {"AndroidRewarded", {Field(&QuorvelConfig::AndroidRewarded), "a string"}},
        {"AndroidBanner", {Field(&QuorvelConfig::AndroidBanner), "a string"}},
        {"dataPrivacyUrl", {Field(&QuorvelConfig::dataPrivacyUrl), "a string"}},
        {"debugAccessCodeHash", {Field(&QuorvelConfig::debugAccessCodeHash), "a string"}},
        {"requestBaseUrl", {Field(&QuorvelConfig::requestBaseUrl), "a string"}},
        {"requestDevelopmentBaseUrl", {Field(&QuorvelConfig::requestDevelopmentBaseUrl), "a string"}},
        {"requestApiVersion", {Field(&QuorvelConfig::requestApiVersion), "a whole number"}},
        {"requestDevelopment", {Field(&QuorvelConfig::requestDevelopment), "true or false"}},
        {"requestTimeoutSeconds", {Field(&QuorvelConfig::requestTimeoutSeconds), "a number of seconds"}},
        {"mediationName", {Field(&QuorvelConfig::mediationName), "a string"}},
        {"attributionName", {Field(&QuorvelConfig::attributionName), "a string"}},
        {"attributionApiKey", {Field(&QuorvelConfig::attributionApiKey), "a string"}},
        {"mediationSdk", {ReadObject, "an object"}},
    };
    return readers;
}

// Checks the form only: exactly 64 characters, each 0-9 or a-f. Upper-case digits are refused.
bool IsLowerHexSha256(std::string_view text) {
    if (text.size() != 64)
        return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

} // namespace

Result<QuorvelConfig> QuorvelConfig::Parse(std::string_view text, const std::string& fileName) {
    auto json = ParseJson(text, fileName);
    if (!json)
        return json.TakeError();
    if (!json->is_object())
        return Error{fmt::format("{}: expected one JSON object of settings", fileName)};
    QuorvelConfig config;
    // The library iterates an object's keys in sorted order, so of two bad keys the one that sorts
    // first is reported, whatever their order in the file.
    for (const auto& [key, value] : json->items()) {
        auto it = Readers().find(key);
        if (it == Readers().end())
            return Error{fmt::format("{}: unknown setting '{}'", fileName, key)};
        if (!it->second.first(config, value))
            return Error{fmt::format("{}: {}: expected {}", fileName, key, it->second.second)};
    }
    // An empty hash is allowed, being the default when the key is left out.
    if (!config.debugAccessCodeHash.empty() && !IsLowerHexSha256(config.debugAccessCodeHash))
        return Error{fmt::format("{}: debugAccessCodeHash: expected 64 lower-case hex digits (a SHA-256)", fileName)};
    return config;
}

Result<QuorvelConfig> QuorvelConfig::Load(const std::filesystem::path& file) {
    auto text = ReadTextFile(file);
    if (!text)
        return text.TakeError();
    return Parse(*text, file.string());
}

Result<QuorvelConfig> QuorvelConfig::Load(const std::filesystem::path& file, const std::filesystem::path& profile) {
    auto baseText = ReadTextFile(file);
    if (!baseText)
        return baseText.TakeError();
    auto base = ParseJson(*baseText, file.string());
    if (!base)
        return base.TakeError();
    auto patchText = ReadTextFile(profile);
    if (!patchText)
        return patchText.TakeError();
    // The parsed result is thrown away; this pass only checks the profile alone. It also refuses a
    // null at the top level, which a merge patch would otherwise take as an order to remove the
    // key.
    if (auto checked = Parse(*patchText, profile.string()); !checked)
        return checked.TakeError();
    // The same text has just passed Parse, so the result can be dereferenced unchecked. The patch
    // replaces arrays whole but merges objects key by key: ABSamples ["a","b"] patched with ["c"]
    // becomes ["c"], while a profile giving one mediationSdk key leaves its siblings alone, and a
    // null inside that object removes a key.
    base->merge_patch(*ParseJson(*patchText, profile.string()));
    // The merged document goes through Parse as text, which is where the base file's keys and
    // types get checked; errors found here therefore name both files.
    return Parse(base->dump(), SourceName(file, profile));
}

std::string QuorvelConfig::SourceName(const std::filesystem::path& file, const std::filesystem::path& profile) {
    return fmt::format("{} with {}", file.string(), profile.string());
}

// No space is added after the prefix: "bad id" is logged as "[Orvix][CONFIG]bad id".
void QuorvelConfig::LogWarning(std::string_view message) { Log::Warn("[Orvix][CONFIG]{}", message); }

} // namespace hh::services
