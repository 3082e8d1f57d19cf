#pragma once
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

} // namespace hh::fw
