/*
 * Runs FromCharsByStrtod and std::from_chars over the same texts and asks for the same error code,
 * stop position, value and sign, as double and as float. The standard function supplies the
 * expected results, so a new case needs only its text in kTexts.
 */
#include "engine/core/FromChars.h"

#include <cmath>
#include <string_view>

#include <gtest/gtest.h>

namespace hh {
namespace {

constexpr std::string_view kTexts[] = {
    "1.5", "-2", "0", "-0", "42", ".5", "5.", "1e5", "1E-5", "2.5e+3", "123456789012345678901234567890",
    "3.4028234e38", "1e39", "1e400", "-1e400", "1e-400", "1e-40", "inf", "-INF", "infinity", "nan", "NaN",
    "+1", " 1", "\t1", "-+1", "- 1", "0x1p3", "-0x10", "0X", "1.5xyz", "1e", "1e+", "e5", ".", "-", "", "abc",
    "1,5", "٣",
};

template <class T>
void ExpectSameAsTheStandardLibrary() {
    for (std::string_view text : kTexts) {
        const char* first = text.data();
        const char* last = text.data() + text.size();
        // Both outputs start at 7, so a failed parse such as "abc" also shows whether the output
        // was left untouched.
        T expected = T{7};
        T actual = T{7};
        const auto want = std::from_chars(first, last, expected);
        const auto got = FromCharsByStrtod(first, last, actual);
        EXPECT_EQ(got.ec, want.ec) << "'" << text << "'";
        EXPECT_EQ(got.ptr - first, want.ptr - first) << "'" << text << "'";
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(actual)) << "'" << text << "'";
        else
            EXPECT_EQ(actual, expected) << "'" << text << "'";
        // The comparison above takes -0 and 0 as equal; only the sign bit tells them apart.
        EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << "'" << text << "'";
    }
}

TEST(FromChars, TheStrtodFormReadsDoublesAsTheStandardLibraryDoes) { ExpectSameAsTheStandardLibrary<double>(); }

TEST(FromChars, TheStrtodFormReadsFloatsAsTheStandardLibraryDoes) { ExpectSameAsTheStandardLibrary<float>(); }

} // namespace
} // namespace hh
