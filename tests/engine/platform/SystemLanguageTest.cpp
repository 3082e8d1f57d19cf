/*
 * Checks that a locale string yields the English name of its language whatever its letter case,
 * territory, encoding or modifier, and that neutral, empty or unknown locales yield an empty
 * string.
 */
#include <gtest/gtest.h>

#include "engine/platform/SystemLanguage.h"

namespace hh {
namespace {

TEST(SystemLanguage, LocalesNameTheirLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"uk_UA.UTF-8", "Ukrainian"}, {"en_US.UTF-8", "English"}, {"fr", "French"}, {"PT_br", "Portuguese"},
        {"hi_IN", "Hindi"},          {"de_DE@euro", "German"},   {"C", ""},       {"POSIX", ""},
        {"", ""},                    {"xx_YY", ""},
    };
    for (const auto& [locale, name] : cases)
        EXPECT_EQ(LanguageNameOfLocale(locale), name) << locale;
}

} // namespace
} // namespace hh
