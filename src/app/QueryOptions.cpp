/*
 * Turns a page's query string into command-line arguments, then appends the page's defaults for
 * options the query leaves out. The result holds no program name, so the caller puts one in front
 * before parsing.
 */
#include "app/QueryOptions.h"

#include <algorithm>

#include <fmt/format.h>
#include <glm/common.hpp>

#include "app/Options.h"
#include "engine/core/FromChars.h"

namespace hh::app {
namespace {

std::string UrlDecode(std::string_view text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            decoded += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 &&
                   HexDigitValue(text[i + 2]) >= 0) {
            // "%2F" gives 2 * 16 + 15 = 47, the byte '/'. The two digits are skipped here and the
            // loop's own step passes the '%'.
            decoded += static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
            i += 2;
        } else {
            decoded += c;
        }
    }
    return decoded;
}

} // namespace

std::vector<std::string> QueryToArguments(std::string_view query) {
    if (!query.empty() && query.front() == '?')
        query.remove_prefix(1);
    std::vector<std::string> arguments;
    while (!query.empty()) {
        const size_t end = query.find('&');
        const std::string_view part = query.substr(0, end);
        query = end == std::string_view::npos ? std::string_view{} : query.substr(end + 1);
        if (part.empty())
            continue;
        // Splitting comes before decoding, so an encoded "%26" or "%3D" stays part of its key or
        // value. Only the first '=' splits: "a=b=c" gives "--a" and "b=c".
        const size_t equals = part.find('=');
        arguments.push_back("--" + UrlDecode(part.substr(0, equals)));
        if (equals != std::string_view::npos)
            arguments.push_back(UrlDecode(part.substr(equals + 1)));
    }
    return arguments;
}

std::vector<std::string> PageArguments(std::string_view query, glm::ivec2 browserWindow) {
    std::vector<std::string> arguments = QueryToArguments(query);
    const auto given = [&arguments](std::string_view option) {
        return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
    };
    if (!given("--data-dir"))
        arguments.insert(arguments.end(), {"--data-dir", kPageDataDir});
    if (!given("--assets"))
        arguments.insert(arguments.end(), {"--assets", kPageAssets});
    if (!given("--size")) {
        // Each side is clamped on its own: a 10000 by 0 window becomes 8192x16, which stays within
        // the option limits.
        const glm::ivec2 size =
            glm::clamp(browserWindow, glm::ivec2(OptionLimits::MinSide), glm::ivec2(OptionLimits::MaxSide));
        arguments.insert(arguments.end(), {"--size", fmt::format("{}x{}", size.x, size.y)});
    }
    return arguments;
}

} // namespace hh::app
