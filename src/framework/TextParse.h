#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace hh::fw {

// Invariant parses of asset text: the whole text must be the value (surrounding spaces and a leading '+' are
// allowed), or the result is empty.

std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
/// Dot as the decimal separator; infinities and NaN are refused.
std::optional<float> ParseFloat(std::string_view text);
/// "true" or "false" in any letter case.
std::optional<bool> ParseBool(std::string_view text);

/// The offset of the first byte that does not belong to well-formed UTF-8 (a stray or missing continuation byte, an
/// overlong form, a surrogate, beyond U+10FFFF); nothing when the whole text is UTF-8.
std::optional<size_t> FindInvalidUtf8(std::string_view text);

} // namespace hh::fw
