/*
 * Turns a locale string into an English language name by cutting it down to its lower-case
 * language code and searching a fixed table. Territory, encoding and modifier play no part in the
 * result.
 */
#include "engine/platform/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <utility>

namespace hh {

std::string LanguageNameOfLocale(std::string_view locale) {
    // Some languages have two codes here, such as "he" and "iw", so either spelling gives the same
    // name. The array size is written out and has to grow with a new entry.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 44> kNames = {{
        {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
        {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"zh", "Chinese"},    {"cs", "Czech"},
        {"da", "Danish"},     {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},
        {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
        {"el", "Greek"},      {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hu", "Hungarian"},
        {"is", "Icelandic"},  {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},
        {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},    {"lt", "Lithuanian"},
        {"nb", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"},
        {"ro", "Romanian"},   {"ru", "Russian"},    {"sh", "Serbo-Croatian"}, {"sk", "Slovak"},
        {"sl", "Slovenian"},  {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},
        {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"}, {"hi", "Hindi"},
    }};
    // "uk_UA.UTF-8" stops at index 2 and leaves "uk". With no separator the result is npos, and
    // substr then takes the whole string.
    const size_t end = locale.find_first_of("_.@");
    std::string code(locale.substr(0, end));
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char may hold.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& [iso, name] : kNames)
        if (iso == code)
            return std::string(name);
    return {};
}

} // namespace hh
