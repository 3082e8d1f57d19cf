#pragma once
#include <charconv>
#include <type_traits>

namespace hh {

/// std::from_chars' floating-point forms through strtod, with from_chars' rules: no leading space, no '+', no hex,
/// the value left alone when nothing parses or it is out of range. For libraries without them (Emscripten 3.1.6's
/// libc++); always built, so the native tests hold it against the standard library's.
std::from_chars_result FromCharsByStrtod(const char* first, const char* last, double& value);
std::from_chars_result FromCharsByStrtod(const char* first, const char* last, float& value);

/// std::from_chars for integers and floating point alike, in every build.
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if !defined(__cpp_lib_to_chars)
    if constexpr (std::is_floating_point_v<T>)
        return FromCharsByStrtod(first, last, value);
    else
#endif
        return std::from_chars(first, last, value);
}

/// The value of one hexadecimal digit of either case, or -1 for any other character.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace hh
