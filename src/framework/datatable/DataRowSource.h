#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "framework/TabSeparatedText.h"

namespace hh::fw {

/// One byte-encoded row of a table asset, its 1-based index and where its bytes start in the file.
struct ByteRow {
    std::span<const uint8_t> bytes;
    int index = 0;
    size_t offset = 0;
};

/// Where a row sits in its file, for error messages ("line 4").
std::string DescribeRow(const TextRow& row);
/// "row 3 (byte 120)"
std::string DescribeRow(const ByteRow& row);

} // namespace hh::fw
