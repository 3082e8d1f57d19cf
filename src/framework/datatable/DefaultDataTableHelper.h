#pragma once
#include "framework/datatable/IDataTableHelper.h"

namespace hh::fw {

/// The table formats the framework knows. Text: one row per line ("\n" or "\r\n"), '#' lines are comments, a
/// final newline is fine, an empty line fails. Bytes: each row is a 7-bit encoded byte count, then that many bytes.
class DefaultDataTableHelper : public IDataTableHelper {
public:
    Result<std::vector<TextRow>> SplitText(std::string_view text, std::string_view fileName) const override;
    Result<std::vector<ByteRow>> SplitBytes(std::span<const uint8_t> bytes, std::string_view fileName) const override;
};

} // namespace hh::fw
