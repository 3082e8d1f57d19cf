/*
 * Runs the text parsers over accepted and refused strings, where an empty optional means the text
 * as a whole was refused.
 */
#include "framework/TextParse.h"

#include <gtest/gtest.h>

namespace hh::fw {
namespace {

struct IntCase {
    const char* text;
    std::optional<int32_t> value;
};

TEST(TextParse, Int32AcceptsOnlyAWholeDecimalInRange) {
    // Spaces around a number are allowed but trailing text is not, so "12abc" gives nothing rather
    // than 12. One past INT32_MAX is refused instead of wrapping.
    const IntCase cases[] = {
        {"0", 0},           {"-17", -17},          {"+5", 5},          {" 12 ", 12},         {"2147483647", INT32_MAX},
        {"2147483648", {}}, {"1.5", {}},           {"12abc", {}},      {"", {}},             {"+", {}},
        {"+-3", {}},        {"0x10", {}},
    };
    for (const IntCase& c : cases)
        EXPECT_EQ(ParseInt32(c.text), c.value) << "'" << c.text << "'";
}

TEST(TextParse, Int64ReadsPastThirtyTwoBits) {
    EXPECT_EQ(ParseInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(ParseInt64("9223372036854775808"), std::nullopt);
}

struct FloatCase {
    const char* text;
    std::optional<float> value;
};

TEST(TextParse, FloatUsesTheDotAndRefusesNonFinite) {
    // "1,5" must not be read as 1, and "1e40" is refused because it exceeds the float maximum of
    // about 3.4e38.
    const FloatCase cases[] = {
        {"5.5", 5.5f}, {"-0.25", -0.25f}, {"3", 3.0f}, {"1e2", 100.0f}, {"+2.5", 2.5f},
        {"1,5", {}},   {"inf", {}},       {"nan", {}}, {"1e40", {}},    {"", {}},
    };
    for (const FloatCase& c : cases)
        EXPECT_EQ(ParseFloat(c.text), c.value) << "'" << c.text << "'";
}

TEST(TextParse, BoolIgnoresLetterCase) {
    EXPECT_EQ(ParseBool("True"), true);
    EXPECT_EQ(ParseBool("FALSE"), false);
    // Empty, not false: a caller can tell a bad value from a real "false".
    EXPECT_EQ(ParseBool("1"), std::nullopt);
    EXPECT_EQ(ParseBool("yes"), std::nullopt);
}

} // namespace
} // namespace hh::fw
