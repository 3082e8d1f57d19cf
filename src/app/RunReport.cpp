#include "app/RunReport.h"

#include <fstream>

#include <fmt/format.h>
#include <sys/resource.h>

namespace hh::app {

double PeakRssMb() {
    rusage usage{};
    // `usage` starts zeroed, so a failed call yields 0.
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // Linux reports KiB
}

nlohmann::json BotSection(const BotPresses& presses) {
    nlohmann::json section = nlohmann::json::object();
    // Kinds without a press are written too, so the set of keys does not depend on the run.
    for (size_t kind = 0; kind < kBotButtonKinds; ++kind)
        section[kBotButtonKeys[kind]] = presses.pressed[kind];
    section["notPressable"] = presses.notPressable;
    return section;
}

Status WriteReport(const std::filesystem::path& file, const nlohmann::json& report) {
    std::error_code ec;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return Error{fmt::format("{}: cannot write the report", file.string())};
        // A text that is not UTF-8 shows as U+FFFD rather than costing the whole report.
        out << report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        // A full disk shows only when the buffer goes out.
        out.close();
        if (out.fail())
            return Error{fmt::format("{}: write failed", file.string())};
    }
    std::filesystem::rename(temp, file, ec);
    if (ec)
        return Error{fmt::format("{}: cannot move the report into place: {}", file.string(), ec.message())};
    return {};
}

} // namespace hh::app
