/*
 * Checks the text parsers at the edges of what they accept: numbers and booleans come back as an
 * optional that is empty on refusal, while the UTF-8 check returns the position of the first bad
 * byte and is empty when the text is well formed.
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
    // Outer spaces and one leading sign are accepted, but the rest must be digits to the end, so
    // 12abc is refused rather than read as 12. 2147483648 is one past the largest value and yields
    // nothing instead of wrapping.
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
    // 1e40 is well-formed but exceeds the largest float, about 3.4e38, so it is refused like a
    // written inf.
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
    EXPECT_EQ(ParseBool("1"), std::nullopt);
    EXPECT_EQ(ParseBool("yes"), std::nullopt);
}

struct Utf8Case {
    const char* name;
    std::string text;
    std::optional<size_t> firstBad;
};

TEST(TextParse, FindInvalidUtf8NamesTheFirstByteOutsideWellFormedUtf8) {
    // The position is that of the byte where the broken sequence begins, not where it breaks off:
    // after ok, a cut three-byte sequence reports 2.
    const Utf8Case cases[] = {
        {"ASCII", "Wooden Dumbbell", {}},
        {"two, three and four bytes", "Halt\xc3\xa8re \xe2\x82\xac \xf0\x9d\x84\x9e", {}},
        {"the last code point", "\xf4\x8f\xbf\xbf", {}},
        {"a stray continuation byte", "ab\x80", 2},
        {"a lead byte that never starts a sequence", "a\xff\xfe", 1},
        {"a sequence cut short", "ok\xe2\x82", 2},
        {"a continuation missing mid-text", "\xc3x", 0},
        {"an overlong two-byte form", "\xc0\xaf", 0},
        {"an overlong three-byte form", "\xe0\x80\xaf", 0},
        {"a surrogate", "x\xed\xa0\x80", 1},
        {"past U+10FFFF", "\xf4\x90\x80\x80", 0},
    };
    for (const Utf8Case& c : cases)
        EXPECT_EQ(FindInvalidUtf8(c.text), c.firstBad) << c.name;
}

} // namespace
} // namespace hh::fw
