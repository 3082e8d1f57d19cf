#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include <fmt/format.h>

#include "framework/datatable/BinaryRowReader.h"
#include "framework/datatable/IDataRow.h"
#include "framework/datatable/TextRowReader.h"

namespace hh::game {

/// What a column's meaning allows: a mass or a size is above zero, a time, a price or a count never below.
enum class ColumnRange { Any, NonNegative, Positive };

/// One column of a row class: where it stands in the text table, its name, the member it fills and the range its
/// values must keep. The byte form holds the same fields in the same order, without the text table's marker and note
/// columns.
template <class Row>
struct RowColumn {
    using Member = std::variant<int32_t Row::*, int64_t Row::*, float Row::*, bool Row::*, std::string Row::*>;

    size_t column;
    std::string_view name;
    Member member;
    ColumnRange range = ColumnRange::Any;
};

/// A value outside its column's range is the row's error, named as a failed read is.
template <class T>
Status CheckColumnRange(size_t column, std::string_view name, ColumnRange range, const T& value) {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if (range == ColumnRange::Positive && !(value > 0))
            return Error{fmt::format("column {} ({}): {} is out of range, it must be above 0", column + 1, name, value)};
        if (range == ColumnRange::NonNegative && !(value >= 0))
            return Error{fmt::format("column {} ({}): {} is out of range, it must not be below 0", column + 1, name,
                                     value)};
    }
    return {};
}

/// Base of the row classes: the row's one list of columns, `static std::span<const RowColumn<Row>> Columns()`,
/// drives both the text and the byte reader. A row stops at its first failed column, which the error names.
template <class Row>
class ColumnRow : public fw::IDataRow {
public:
    Status ParseDataRow(std::string_view rowText, const fw::UserData&) final {
        const fw::TextRowReader reader(rowText);
        for (const RowColumn<Row>& column : Row::Columns())
            if (Status read = std::visit(
                    [&](auto member) {
                        const Status status = reader.Read(column.column, column.name, Self().*member);
                        return status ? CheckColumnRange(column.column, column.name, column.range, Self().*member)
                                      : status;
                    },
                    column.member);
                !read)
                return read;
        return {};
    }

    Status ParseDataRow(std::span<const uint8_t> bytes, const fw::UserData&) final {
        fw::BinaryRowReader reader(bytes);
        for (const RowColumn<Row>& column : Row::Columns())
            if (Status read = std::visit(
                    [&](auto member) {
                        const Status status = reader.Read(column.name, Self().*member);
                        return status ? CheckColumnRange(column.column, column.name, column.range, Self().*member)
                                      : status;
                    },
                    column.member);
                !read)
                return read;
        return {};
    }

private:
    Row& Self() { return static_cast<Row&>(*this); }
};

} // namespace hh::game
