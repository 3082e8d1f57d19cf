/*
 * Parses floating-point text by passing a copy to strtod or strtof and turning the outcome into a
 * from_chars result. One template serves both types, settling the inputs on which the two families
 * disagree before the call.
 */
#include "engine/core/FromChars.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace hh {
namespace {

template <class T, class Parse>
std::from_chars_result ParseLikeFromChars(const char* first, const char* last, T& value, Parse parse) {
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first)))
        return {first, std::errc::invalid_argument};
    const char* digits = *first == '-' ? first + 1 : first;
    // from_chars reads "0x1p3" as the 0 before the x; strtod would read it as hex.
    if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        value = *first == '-' ? -T{0} : T{0};
        return {digits + 1, std::errc{}};
    }
    if (digits != last && (*digits == '+' || *digits == '-' || std::isspace(static_cast<unsigned char>(*digits))))
        return {first, std::errc::invalid_argument};
    const std::string text(first, last); // strtod wants the end marked
    char* end = nullptr;
    // A successful strtod leaves errno alone, so an old ERANGE would be taken for this call's.
    errno = 0;
    const T parsed = parse(text.c_str(), &end);
    // end points into the copy, so its offset is carried over to the caller's range.
    const char* stop = first + (end - text.c_str());
    if (stop == first)
        return {first, std::errc::invalid_argument};
    // strtod may set ERANGE for a subnormal too: as a double 1e-310 is kept, while 1e-400 gives 0
    // and 1e400 infinity, both refused.
    if (errno == ERANGE && (parsed == T{0} || parsed > T{1} || parsed < T{-1}))
        return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc{}};
}

} // namespace

std::from_chars_result FromCharsByStrtod(const char* first, const char* last, double& value) {
    return ParseLikeFromChars(first, last, value, [](const char* text, char** end) { return std::strtod(text, end); });
}

std::from_chars_result FromCharsByStrtod(const char* first, const char* last, float& value) {
    return ParseLikeFromChars(first, last, value, [](const char* text, char** end) { return std::strtof(text, end); });
}

} // namespace hh
