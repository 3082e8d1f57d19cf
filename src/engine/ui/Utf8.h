#pragma once
#include <string>
#include <string_view>

namespace hh {

// UTF-8 by code point, for text editing. A malformed byte reads as U+FFFD and counts as one code point.

std::u32string Utf8Decode(std::string_view text);
std::string Utf8Encode(std::u32string_view codePoints);

} // namespace hh
