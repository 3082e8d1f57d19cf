#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "framework/datatable/BinaryRowReader.h"
#include "framework/datatable/IDataRow.h"
#include "framework/datatable/TextRowReader.h"

namespace hh::game {

/// One column of a row class: where it stands in the text table, its name, and the member it fills. The byte form
/// holds the same fields in the same order, without the text table's marker and note columns.
template <class Row>
struct RowColumn {
    using Member = std::variant<int32_t Row::*, int64_t Row::*, float Row::*, bool Row::*, std::string Row::*>;

    size_t column;
    std::string_view name;
    Member member;
};

/// Base of the row classes: the row's one list of columns, `static std::span<const RowColumn<Row>> Columns()`,
/// drives both the text and the byte reader. A row stops at its first failed column, which the error names.
template <class Row>
class ColumnRow : public fw::IDataRow {
public:
    Status ParseDataRow(std::string_view rowText, const fw::UserData&) final {
        const fw::TextRowReader reader(rowText);
        for (const RowColumn<Row>& column : Row::Columns())
            if (Status read = std::visit(
                    [&](auto member) { return reader.Read(column.column, column.name, Self().*member); },
                    column.member);
                !read)
                return read;
        return {};
    }

    Status ParseDataRow(std::span<const uint8_t> bytes, const fw::UserData&) final {
        fw::BinaryRowReader reader(bytes);
        for (const RowColumn<Row>& column : Row::Columns())
            if (Status read =
                    std::visit([&](auto member) { return reader.Read(column.name, Self().*member); }, column.member);
                !read)
                return read;
        return {};
    }

private:
    Row& Self() { return static_cast<Row&>(*this); }
};

} // namespace hh::game
