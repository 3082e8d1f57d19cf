/*
 * Checks the mapping from a system language name to a two-letter translation code: several
 * languages share one code, an empty name falls back to EN, and a name without a translation gives
 * an empty string.
 */
#include <gtest/gtest.h>

#include "services/i18n/LanguageCode.h"

namespace hh::test {
namespace {

TEST(LanguageCode, MapsSystemLanguagesToTheCodeOfTheirTranslation) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ukrainian", "RU"}, {"Belarusian", "RU"}, {"Basque", "ES"}, {"Catalan", "ES"},
        {"Chinese Simplified", "ZH"}, {"ChineseTraditional", "ZH"}, {"Serbo-Croatian", "SH"}, {"Hebrew", "IW"},
        {"Indonesian", "IN"}, {"English", "EN"}, {"", "EN"}, {"Hindi", ""}, {"Klingon", ""},
    };
    for (const auto& [language, code] : cases)
        EXPECT_EQ(services::CodeForSystemLanguage(language), code) << language;
}

} // namespace
} // namespace hh::test
