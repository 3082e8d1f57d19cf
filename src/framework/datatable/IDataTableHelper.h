#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "framework/datatable/DataRowSource.h"

namespace hh::fw {

/// Splits a whole table asset into its rows; the row classes parse each row. Errors name the file and line.
class IDataTableHelper {
public:
    virtual ~IDataTableHelper() = default;

    /// The rows of a text asset; the rows point into `text`.
    virtual Result<std::vector<TextRow>> SplitText(std::string_view text, std::string_view fileName) const = 0;
    /// The rows of a byte asset; the rows point into `bytes`.
    virtual Result<std::vector<ByteRow>> SplitBytes(std::span<const uint8_t> bytes,
                                                    std::string_view fileName) const = 0;
};

} // namespace hh::fw
