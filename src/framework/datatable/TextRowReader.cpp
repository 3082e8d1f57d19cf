/*
 * Reads typed values from one tab-separated row by column index. The constructor splits the row
 * once; each Read then fetches its cell through Column, converts it, and reports a failure with
 * the column and field. Reads change nothing in the reader, so columns can be read in any order,
 * repeated or skipped.
 */
#include "framework/datatable/TextRowReader.h"

#include <fmt/format.h>

#include "framework/TabSeparatedText.h"
#include "framework/TextParse.h"

namespace hh::fw {
namespace {

// Messages count columns from 1, as a person reading the file does; `column` is the 0-based index.
template <class T, class Parse>
Status ReadParsed(Result<std::string_view> text, size_t column, std::string_view field, T& out, Parse parse,
                  std::string_view typeName) {
    // A missing column arrives here as an error and is passed on unchanged, before the parser
    // runs.
    if (!text)
        return text.TakeError();
    if (auto value = parse(*text)) {
        out = *value;
        return {};
    }
    // Quotes the cell as it stands in the row: index 2 holding "12x" gives "column 3 (...): '12x'
    // is not a 32-bit integer".
    return Error{fmt::format("column {} ({}): '{}' is not {}", column + 1, field, *text, typeName)};
}

} // namespace

// The columns are views, so the row text must outlive the reader.
TextRowReader::TextRowReader(std::string_view rowText) : m_Columns(SplitColumns(rowText)) {}

Result<std::string_view> TextRowReader::Column(size_t column, std::string_view field) const {
    if (column >= m_Columns.size())
        return Error{fmt::format("column {} ({}): missing, the row has only {} columns", column + 1, field,
                                 m_Columns.size())};
    return m_Columns[column];
}

// An empty or blank cell is an error, not zero; the same holds for the other numeric reads and the
// boolean one.
Status TextRowReader::Read(size_t column, std::string_view field, int32_t& out) const {
    return ReadParsed(Column(column, field), column, field, out, &ParseInt32, "a 32-bit integer");
}

Status TextRowReader::Read(size_t column, std::string_view field, int64_t& out) const {
    return ReadParsed(Column(column, field), column, field, out, &ParseInt64, "a 64-bit integer");
}

Status TextRowReader::Read(size_t column, std::string_view field, float& out) const {
    return ReadParsed(Column(column, field), column, field, out, &ParseFloat, "a number");
}

Status TextRowReader::Read(size_t column, std::string_view field, bool& out) const {
    return ReadParsed(Column(column, field), column, field, out, &ParseBool, "true or false");
}

// Unlike the parsed types, a string keeps its surrounding spaces, and an empty cell is a valid
// empty string.
Status TextRowReader::Read(size_t column, std::string_view field, std::string& out) const {
    auto text = Column(column, field);
    if (!text)
        return text.TakeError();
    // Names end up on screen and in reports, which take only UTF-8.
    if (const std::optional<size_t> bad = FindInvalidUtf8(*text))
        return Error{fmt::format("column {} ({}): not UTF-8 text (byte {} of the cell, 0x{:02X})", column + 1, field,
                                 *bad + 1, static_cast<unsigned char>((*text)[*bad]))};
    out.assign(*text);
    return {};
}

} // namespace hh::fw
