/*
 * Splits a whole table asset into row views without copying row contents. Text goes to the shared
 * line splitter; bytes are walked as length-prefixed records until none remain.
 */
#include "framework/datatable/DefaultDataTableHelper.h"

#include <fmt/format.h>

#include "framework/datatable/BinaryRowReader.h"

namespace hh::fw {

Result<std::vector<TextRow>> DefaultDataTableHelper::SplitText(std::string_view text, std::string_view fileName) const {
    return SplitTextRows(text, fileName);
}

Result<std::vector<ByteRow>> DefaultDataTableHelper::SplitBytes(std::span<const uint8_t> bytes,
                                                                std::string_view fileName) const {
    std::vector<ByteRow> rows;
    BinaryRowReader reader(bytes);
    while (reader.Remaining() > 0) {
        const size_t offset = reader.Offset();
        const int index = static_cast<int>(rows.size()) + 1;
        int32_t length = 0;
        if (Status s = reader.Read("row length", length); !s)
            return Error{fmt::format("{}: row {}: {}", fileName, index, s.ErrorMessage())};
        // Checked after the prefix is consumed, so the length is compared with the bytes that can
        // really belong to the row.
        if (length < 0 || static_cast<size_t>(length) > reader.Remaining())
            return Error{fmt::format("{}: row {} (byte {}): row length {} runs past the end of the file ({} bytes "
                                     "left)",
                                     fileName, index, offset, length, reader.Remaining())};
        // For bytes 02 41 42 00, row 1 starts at offset 1 with two bytes, and row 2 starts at
        // offset 4 and is empty.
        rows.push_back(ByteRow{bytes.subspan(reader.Offset(), static_cast<size_t>(length)), index, reader.Offset()});
        reader.Skip(static_cast<size_t>(length));
    }
    return rows;
}

} // namespace hh::fw
