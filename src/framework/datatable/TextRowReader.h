#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace hh::fw {

/// Reads typed columns of one tab-separated row (each column trimmed of surrounding double quotes). A failed read
/// names the column index and field and says what is wrong; `out` keeps its value.
class TextRowReader {
public:
    explicit TextRowReader(std::string_view rowText);

    size_t ColumnCount() const { return m_Columns.size(); }

    /// Decimal signed integers.
    Status Read(size_t column, std::string_view field, int32_t& out) const;
    Status Read(size_t column, std::string_view field, int64_t& out) const;
    /// Dot as the decimal separator.
    Status Read(size_t column, std::string_view field, float& out) const;
    /// true or false in any letter case.
    Status Read(size_t column, std::string_view field, bool& out) const;
    Status Read(size_t column, std::string_view field, std::string& out) const;

private:
    /// The column's text, or an error when the row is too short.
    Result<std::string_view> Column(size_t column, std::string_view field) const;

    std::vector<std::string_view> m_Columns;
};

} // namespace hh::fw
