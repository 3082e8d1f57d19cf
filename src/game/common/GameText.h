#pragma once
#include <string>
#include <string_view>

#include <fmt/args.h>
#include <fmt/format.h>

namespace hh::game {

/// The text of a dictionary key in the current language, with {0}, {1}, ... filled from the arguments. Without a
/// dictionary, or without the key in it, the key itself (English) is the text.
std::string GameTextOf(std::string_view key, const fmt::dynamic_format_arg_store<fmt::format_context>& args);

template <class... Args>
std::string GameText(std::string_view key, const Args&... args) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    (store.push_back(args), ...);
    return GameTextOf(key, store);
}

} // namespace hh::game
