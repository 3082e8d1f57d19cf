/*
 * Turns files or text into JSON values, and failures into error results that name the file.
 * LoadJsonFile chains the two halves: ReadTextFile's raw bytes go to ParseJson, which converts the
 * library's parse exceptions into returned errors.
 */
#include "engine/core/JsonFile.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace hh {
namespace {

std::pair<size_t, size_t> LineAndColumn(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

} // namespace

Result<nlohmann::json> ParseJson(std::string_view text, std::string_view fileName) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // The library reports the byte just past the offending token.
        const size_t byte = e.byte > 0 ? e.byte - 1 : 0;
        const auto [line, column] = LineAndColumn(text, byte);
        std::string what = e.what();
        // Keeps the text after the last ": ", as the library's own prefix repeats the position
        // given in front.
        const size_t colon = what.rfind(": ");
        if (colon != std::string::npos)
            what = what.substr(colon + 2);
        return Error{fmt::format("{}:{}:{}: invalid JSON: {}", fileName, line, column, what)};
    } catch (const nlohmann::json::out_of_range& e) {
        // A number beyond a double's range; the library gives no position, but the message quotes the number.
        std::string what = e.what();
        const size_t tag = what.find("] ");
        if (tag != std::string::npos)
            what = what.substr(tag + 2);
        return Error{fmt::format("{}: invalid JSON: {}", fileName, what)};
    }
}

Result<std::string> ReadTextFile(const std::filesystem::path& file) {
    // Binary mode keeps line endings untranslated, so byte offsets in the text match the file.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Error{fmt::format("{}: cannot open file", file.string())};
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file passes this check and yields empty text, which ParseJson then rejects.
    if (in.bad())
        return Error{fmt::format("{}: read error", file.string())};
    return buffer.str();
}

Result<nlohmann::json> LoadJsonFile(const std::filesystem::path& file) {
    auto text = ReadTextFile(file);
    if (!text)
        return text.TakeError();
    return ParseJson(*text, file.string());
}

} // namespace hh
