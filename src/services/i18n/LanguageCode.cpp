/*
 * Turns the system's language name into a two-letter code and checks the shape of such codes.
 * CodeForSystemLanguage strips spaces and hyphens from the name and looks it up in a fixed table
 * with an exact, case-sensitive comparison. Hebrew and Indonesian give the older codes IW and IN,
 * so a catalogue has to use those to match.
 */
#include "services/i18n/LanguageCode.h"

#include <array>
#include <utility>

namespace hh::services {
namespace {

// Neighbouring languages share a translation: Basque and Catalan read Spanish, Belarusian and Ukrainian Russian.
constexpr std::array<std::pair<std::string_view, std::string_view>, 44> kSystemLanguages{{
    {"Afrikaans", "AF"}, {"Arabic", "AR"}, {"Basque", "ES"}, {"Belarusian", "RU"}, {"Bulgarian", "BG"},
    {"Catalan", "ES"}, {"Chinese", "ZH"}, {"ChineseSimplified", "ZH"}, {"ChineseTraditional", "ZH"},
    {"Czech", "CS"}, {"Danish", "DA"}, {"Dutch", "NL"}, {"English", "EN"}, {"Estonian", "ET"}, {"Faroese", "FO"},
    {"Finnish", "FI"}, {"French", "FR"}, {"German", "DE"}, {"Greek", "EL"}, {"Hebrew", "IW"}, {"Hungarian", "HU"},
    {"Icelandic", "IS"}, {"Indonesian", "IN"}, {"Italian", "IT"}, {"Japanese", "JA"}, {"Korean", "KO"},
    {"Latvian", "LV"}, {"Lithuanian", "LT"}, {"Norwegian", "NO"}, {"Polish", "PL"}, {"Portuguese", "PT"},
    {"Romanian", "RO"}, {"Russian", "RU"}, {"SerboCroatian", "SH"}, {"Slovak", "SK"}, {"Slovenian", "SL"},
    {"Spanish", "ES"}, {"Swedish", "SV"}, {"Thai", "TH"}, {"Turkish", "TR"}, {"Ukrainian", "RU"},
    {"Vietnamese", "VI"}, {"Unknown", "EN"}, {"", "EN"},
}};

/// "Chinese Simplified" and "Serbo-Croatian" are matched without their spaces and hyphens.
std::string Squeezed(std::string_view name) {
    std::string out;
    for (char c : name)
        if (c != ' ' && c != '-')
            out += c;
    return out;
}

} // namespace

// Only the shape is checked: "QQ" passes, "en" and "ENG" do not.
bool IsLanguageCode(std::string_view code) {
    return code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
}

std::string CodeForSystemLanguage(std::string_view systemLanguage) {
    const std::string name = Squeezed(systemLanguage);
    // "Serbo-Croatian" arrives here as "SerboCroatian" and gives "SH". A table name written with a
    // space or hyphen would never match.
    for (const auto& [language, code] : kSystemLanguages)
        if (language == name)
            return std::string(code);
    return {};
}

} // namespace hh::services
