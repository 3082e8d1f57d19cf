/*
 * Turns single values of asset text into numbers and booleans, and checks text for well-formed
 * UTF-8. The numeric parsers share one path: trim the text, hand it to FromChars, and accept the
 * value only if no character is left over. Nothing is kept between calls, and a refusal is an
 * empty optional without a reason, so the caller words the error.
 */
#include "framework/TextParse.h"

#include <charconv>
#include <cmath>

#include "engine/core/FromChars.h"

namespace hh::fw {
namespace {

// The result is a view into the caller's text. A '+' goes only when a character other than a sign
// follows: "+5" becomes "5", while "+" and "+-5" keep theirs and are refused as numbers.
std::string_view Prepare(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // from_chars takes no '+', the game's number format does.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    return text;
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Prepare(text);
    if (text.empty())
        return std::nullopt;
    T value{};
    const auto [end, error] = FromChars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: a number out of range for T sets the error, while "12x" parses as 12
    // and shows only by stopping short of the end.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Only `a` is folded, and only its ASCII letters, so `b` must be given in lower case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i])
            return false;
    }
    return true;
}

} // namespace

std::optional<int32_t> ParseInt32(std::string_view text) { return ParseNumber<int32_t>(text); }

std::optional<int64_t> ParseInt64(std::string_view text) { return ParseNumber<int64_t>(text); }

std::optional<float> ParseFloat(std::string_view text) {
    std::optional<float> value = ParseNumber<float>(text);
    // "inf" and "nan" are valid input to from_chars, so they have to be caught after the parse.
    if (value && !std::isfinite(*value))
        return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Prepare(text);
    if (EqualsIgnoreCase(text, "true"))
        return true;
    if (EqualsIgnoreCase(text, "false"))
        return false;
    return std::nullopt;
}

// Walks one whole sequence at a time, so a bad continuation byte is reported at its lead: 41 C3 28
// gives 1, not 2.
std::optional<size_t> FindInvalidUtf8(std::string_view text) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    size_t at = 0;
    while (at < text.size()) {
        const unsigned char lead = byte(at);
        size_t length = 0;
        // The allowed range of the second byte shuts out overlong forms, surrogates and code points past U+10FFFF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80)
            length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // E0 9F BF would spell U+07FF, which fits in two bytes.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            // ED A0 80 would be the surrogate U+D800.
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            // F4 90 80 80 would be U+110000, one past the last code point.
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else
            return at;
        // Keeps the loop below from reading past the end when the text stops inside a sequence.
        if (text.size() - at < length)
            return at;
        for (size_t i = 1; i < length; ++i) {
            const unsigned char next = byte(at + i);
            if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
                return at;
        }
        at += length;
    }
    return std::nullopt;
}

} // namespace hh::fw
