/*
 * Converts between Language values, their names and locale strings, all driven by one constant
 * table. Name lookups scan the table directly; locale lookups first reduce the text to a
 * lower-case language code and handle Chinese and Norwegian apart, since one code per row cannot
 * express them.
 */
#include "framework/localization/Language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace hh::fw {
namespace {

struct LanguageInfo {
    Language language;
    std::string_view name;
    std::string_view isoCode; ///< ISO 639-1, as in locales
};

// Traditional Chinese has no code of its own here, because it shares "zh" and is told apart by
// region in LanguageFromLocale.
constexpr std::array kLanguages = {
    LanguageInfo{Language::Unspecified, "Unspecified", ""},
    LanguageInfo{Language::Arabic, "Arabic", "ar"},
    LanguageInfo{Language::ChineseSimplified, "ChineseSimplified", "zh"},
    LanguageInfo{Language::ChineseTraditional, "ChineseTraditional", ""},
    LanguageInfo{Language::Czech, "Czech", "cs"},
    LanguageInfo{Language::Danish, "Danish", "da"},
    LanguageInfo{Language::Dutch, "Dutch", "nl"},
    LanguageInfo{Language::English, "English", "en"},
    LanguageInfo{Language::Finnish, "Finnish", "fi"},
    LanguageInfo{Language::French, "French", "fr"},
    LanguageInfo{Language::German, "German", "de"},
    LanguageInfo{Language::Greek, "Greek", "el"},
    LanguageInfo{Language::Hebrew, "Hebrew", "he"},
    LanguageInfo{Language::Hindi, "Hindi", "hi"},
    LanguageInfo{Language::Hungarian, "Hungarian", "hu"},
    LanguageInfo{Language::Indonesian, "Indonesian", "id"},
    LanguageInfo{Language::Italian, "Italian", "it"},
    LanguageInfo{Language::Japanese, "Japanese", "ja"},
    LanguageInfo{Language::Korean, "Korean", "ko"},
    LanguageInfo{Language::Malay, "Malay", "ms"},
    LanguageInfo{Language::Norwegian, "Norwegian", "nb"},
    LanguageInfo{Language::Polish, "Polish", "pl"},
    LanguageInfo{Language::Portuguese, "Portuguese", "pt"},
    LanguageInfo{Language::Romanian, "Romanian", "ro"},
    LanguageInfo{Language::Russian, "Russian", "ru"},
    LanguageInfo{Language::Spanish, "Spanish", "es"},
    LanguageInfo{Language::Swedish, "Swedish", "sv"},
    LanguageInfo{Language::Thai, "Thai", "th"},
    LanguageInfo{Language::Turkish, "Turkish", "tr"},
    LanguageInfo{Language::Ukrainian, "Ukrainian", "uk"},
    LanguageInfo{Language::Vietnamese, "Vietnamese", "vi"},
};

// Holds while the Vietnamese row is last; adding a row after it means changing the language named
// here too.
static_assert(kLanguages.back().language == Language::Vietnamese, "every language needs a row");

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

} // namespace

std::string_view LanguageName(Language language) {
    for (const LanguageInfo& info : kLanguages)
        if (info.language == language)
            return info.name;
    return "Unspecified";
}

// Exact and case-sensitive: "english" gives nullopt, while "Unspecified" is a valid name and gives
// Language::Unspecified.
std::optional<Language> ParseLanguage(std::string_view name) {
    for (const LanguageInfo& info : kLanguages)
        if (info.name == name)
            return info.language;
    return std::nullopt;
}

// "zh_TW.UTF-8" is cut and lowered to "zh_tw", giving code "zh" and region "tw", hence Traditional
// Chinese. "pt_BR" gives Portuguese, its region being ignored.
Language LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; browsers and some desktops write "zh-TW".
    const std::string text = Lower(locale.substr(0, locale.find_first_of(".@")));
    const size_t split = text.find_first_of("_-");
    const std::string code = text.substr(0, split);
    // Without a separator, split + 1 would wrap to 0 and make the whole text the region.
    const std::string region = split == std::string::npos ? "" : text.substr(split + 1);
    if (code == "zh")
        return region == "tw" || region == "hk" || region == "mo" || region == "hant" ? Language::ChineseTraditional
                                                                                      : Language::ChineseSimplified;
    if (code == "no" || code == "nn")
        return Language::Norwegian;
    // Leaves early because an empty code would equal the blank codes in the table.
    if (code.empty())
        return Language::Unspecified;
    for (const LanguageInfo& info : kLanguages)
        if (info.isoCode == code)
            return info.language;
    return Language::Unspecified;
}

} // namespace hh::fw
