/*
 * Sets a database file aside under a free name in the same folder, so that a new one can take its
 * place. The name is chosen first, then the main file is renamed, then its companions. A failed
 * rename ends the work at once and leaves the renames already made as they are.
 */
#include "engine/storage/MoveAside.h"

#include <array>
#include <ctime>
#include <string>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

namespace hh {
namespace {

/// SQLite keeps these beside a database; a stale one would be replayed into the fresh save.
constexpr std::array<std::string_view, 3> kCompanions = {"-wal", "-shm", "-journal"};
// The highest suffix tried: after the bare stamp come "-2" to "-1000", then the move is given up.
constexpr int kMaxCounter = 1000;

std::string UtcStamp(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    // Sixteen characters and the terminator. The stamp counts whole seconds, so two moves within
    // one second get the same stamp and need the counter.
    std::strftime(text, sizeof(text), "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

bool Taken(const std::filesystem::path& aside) {
    std::error_code ignored;
    if (std::filesystem::exists(aside, ignored))
        return true;
    // A leftover companion blocks the name as well: the rename could replace it, or it would sit
    // beside a database it does not belong to.
    for (std::string_view companion : kCompanions)
        if (std::filesystem::exists(WithSuffix(aside, companion), ignored))
            return true;
    return false;
}

} // namespace

Result<std::filesystem::path> MoveDatabaseAside(const std::filesystem::path& file,
                                                std::chrono::system_clock::time_point now) {
    const std::filesystem::path base = WithSuffix(file, ".corrupt-" + UtcStamp(now));
    std::filesystem::path aside = base;
    for (int counter = 2; Taken(aside); ++counter) {
        if (counter > kMaxCounter)
            return Error{fmt::format("cannot move {} aside: {} and {} more names are taken", file.string(),
                                     base.string(), kMaxCounter)};
        aside = WithSuffix(base, fmt::format("-{}", counter));
    }

    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error)
        return Error{fmt::format("cannot move {} to {}: {}", file.string(), aside.string(), error.message())};
    for (std::string_view companion : kCompanions) {
        const std::filesystem::path from = WithSuffix(file, companion);
        // An absent file is no error to exists, so error is set only when the query itself failed.
        const bool present = std::filesystem::exists(from, error);
        if (!error && !present)
            continue;
        if (!error)
            std::filesystem::rename(from, WithSuffix(aside, companion), error);
        if (error)
            return Error{fmt::format("moved {} to {} but cannot move its {} file: {}", file.string(),
                                     aside.string(), companion, error.message())};
    }
    return aside;
}

} // namespace hh
