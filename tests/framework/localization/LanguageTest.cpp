/*
 * Checks the conversions between language values, their exact names and system locale strings,
 * without any shared state.
 */
#include "framework/localization/Language.h"

#include <gtest/gtest.h>

namespace hh::fw {
namespace {

TEST(Language, NamesRoundTripForEveryLanguage) {
    // Walks the enum by number, so it relies on values without gaps from Unspecified to
    // Vietnamese; a language added after Vietnamese would not be covered until the bound is moved.
    for (int i = static_cast<int>(Language::Unspecified); i <= static_cast<int>(Language::Vietnamese); ++i) {
        const Language language = static_cast<Language>(i);
        EXPECT_EQ(ParseLanguage(LanguageName(language)), language) << LanguageName(language);
    }
    EXPECT_EQ(LanguageName(Language::ChineseTraditional), "ChineseTraditional");
}

TEST(Language, ParseTakesOnlyExactNames) {
    EXPECT_EQ(ParseLanguage("English"), Language::English);
    EXPECT_EQ(ParseLanguage("French"), Language::French);
    EXPECT_EQ(ParseLanguage("english"), std::nullopt);
    EXPECT_EQ(ParseLanguage(" English"), std::nullopt);
    EXPECT_EQ(ParseLanguage("Klingon"), std::nullopt);
    EXPECT_EQ(ParseLanguage(""), std::nullopt);
}

struct LocaleCase {
    const char* locale;
    Language language;
};

// Only the language part decides, so "pt_BR.utf8" gives Portuguese, except for Chinese, where CN
// means simplified and TW or HK traditional. Both '_' and '-' separate the region. Empty, "C",
// "POSIX" and unknown codes give Unspecified.
TEST(Language, FromLocale) {
    const LocaleCase cases[] = {
        {"en_US.UTF-8", Language::English},      {"fr_FR", Language::French},
        {"de", Language::German},                {"pt_BR.utf8", Language::Portuguese},
        {"zh_CN.UTF-8", Language::ChineseSimplified}, {"zh_TW", Language::ChineseTraditional},
        {"zh-HK", Language::ChineseTraditional}, {"nb_NO", Language::Norwegian},
        {"ja_JP.eucJP@euro", Language::Japanese}, {"C", Language::Unspecified},
        {"POSIX", Language::Unspecified},        {"", Language::Unspecified},
        {"xx_YY", Language::Unspecified},
    };
    for (const LocaleCase& c : cases)
        EXPECT_EQ(LanguageFromLocale(c.locale), c.language) << c.locale;
}

} // namespace
} // namespace hh::fw
