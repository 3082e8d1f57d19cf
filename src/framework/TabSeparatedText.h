#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace hh::fw {

/// One row of a tab-separated asset and the 1-based line it came from.
struct TextRow {
    std::string_view text;
    int line = 0;
};

/// Splits the text of a table or config asset into rows: lines end with "\n" or "\r\n", a line starting with '#'
/// is a comment, a final newline is fine, an empty line is an error naming the file and line. The rows point
/// into `text`.
Result<std::vector<TextRow>> SplitTextRows(std::string_view text, std::string_view fileName);

/// The columns of a row: split at every tab, each trimmed of leading and trailing double quotes.
std::vector<std::string_view> SplitColumns(std::string_view row);

} // namespace hh::fw
