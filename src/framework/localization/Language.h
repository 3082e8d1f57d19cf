#pragma once
#include <optional>
#include <string_view>

namespace hh::fw {

/// Languages a dictionary can be written in; dictionary files name them by these exact words ("English").
enum class Language {
    Unspecified,
    Arabic,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Malay,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

/// The enumerator's name ("ChineseSimplified").
std::string_view LanguageName(Language language);
/// The language whose name is exactly `name`; nothing for any other text.
std::optional<Language> ParseLanguage(std::string_view name);
/// The language of a POSIX locale ("fr_FR.UTF-8" → French, "zh_TW" → ChineseTraditional); Unspecified for "C",
/// "POSIX", "" and languages not in the list.
Language LanguageFromLocale(std::string_view locale);

} // namespace hh::fw
