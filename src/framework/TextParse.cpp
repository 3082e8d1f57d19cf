/*
 * Turns asset text into numbers and booleans independently of the locale. Each parser first trims
 * through Prepare, then accepts the text only if all of it is consumed.
 */
#include "framework/TextParse.h"

#include <charconv>
#include <cmath>

namespace hh::fw {
namespace {

// A '+' followed by another sign stays in place, so "+-5" is still rejected by from_chars instead
// of being read as -5.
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
    // The end check rejects "12px", where parsing stops at 'p'; the error check rejects values out
    // of range, such as "3000000000" for int32_t.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Folds only `a`, and only ASCII letters, so `b` must be given in lower case.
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
    // from_chars accepts "inf" and "nan", so they have to be filtered out here.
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

} // namespace hh::fw
