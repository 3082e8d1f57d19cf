/*
 * Formats a row's position, by line or by index and byte, for table load errors.
 */
#include "framework/datatable/DataRowSource.h"

#include <fmt/format.h>

namespace hh::fw {

std::string DescribeRow(const TextRow& row) { return fmt::format("line {}", row.line); }

std::string DescribeRow(const ByteRow& row) { return fmt::format("row {} (byte {})", row.index, row.offset); }

} // namespace hh::fw
