/*
 * Cuts tab-separated text into rows and rows into columns without copying characters. Both
 * functions return views into their input, so the caller must keep that text alive while using
 * them.
 */
#include "framework/TabSeparatedText.h"

#include <fmt/format.h>

namespace hh::fw {

Result<std::vector<TextRow>> SplitTextRows(std::string_view text, std::string_view fileName) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    std::vector<TextRow> rows;
    int line = 0;
    size_t start = 0;
    // A final newline leaves start at the end of the text, so it adds no empty line. Comment lines
    // still count towards the line number.
    while (start < text.size()) {
        ++line;
        size_t end = text.find('\n', start);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view content = text.substr(start, end - start);
        if (!content.empty() && content.back() == '\r')
            content.remove_suffix(1);
        start = next;
        // Tested after the '\r' is dropped, so a bare "\r\n" is an empty line too.
        if (content.empty())
            return Error{fmt::format("{}: line {}: empty line", fileName, line)};
        if (content.front() == '#')
            continue;
        rows.push_back(TextRow{content, line});
    }
    return rows;
}

std::vector<std::string_view> SplitColumns(std::string_view row) {
    std::vector<std::string_view> columns;
    size_t start = 0;
    // A row always gives one column more than it has tabs: a trailing tab adds an empty last
    // column, and quotes do not protect a tab.
    while (true) {
        const size_t tab = row.find('\t', start);
        std::string_view column = row.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        while (!column.empty() && column.front() == '"')
            column.remove_prefix(1);
        while (!column.empty() && column.back() == '"')
            column.remove_suffix(1);
        columns.push_back(column);
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    return columns;
}

} // namespace hh::fw
