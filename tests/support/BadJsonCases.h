#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace hh {
class World;
}

namespace hh::test {

/// A template that must not build, and a piece of the error it must give.
struct BadJsonCase {
    const char* text;
    const char* expected;
};

/// How the cases of one test become templates.
struct BadJsonLoop {
    std::string fileName;                             ///< the name errors start with
    std::function<void(World&)> registerTypes;       ///< readies each case's fresh world
    std::function<std::string(std::string_view)> wrap; ///< a case's text to the whole template; null: as it is
    std::string expectedPrefix;                       ///< goes before every case's expected text
};

/// For each case, in a fresh world: the template fails to parse or to build with an error holding the prefix and
/// the expected text, and leaves no object behind.
void ExpectEachCaseFails(const BadJsonLoop& loop, std::span<const BadJsonCase> cases);

} // namespace hh::test
