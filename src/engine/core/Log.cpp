/*
 * Sends log lines to one process-wide spdlog logger and counts the errors among them. Init builds
 * the logger with its sinks and replaces the current one; Write, Flush and Shutdown work on
 * whichever is installed. The error count is separate from the logger and carries on through Init
 * and Shutdown.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <memory>
#include <vector>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace hh::Log {
namespace {

std::shared_ptr<spdlog::logger> s_Logger;
std::atomic<int> s_ErrorCount{0};

// Lines written before Init or after Shutdown still need somewhere to go, so a logger for stderr
// alone is made on demand.
spdlog::logger& Logger() {
    if (!s_Logger) {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        console->set_level(spdlog::level::warn);
        s_Logger = std::make_shared<spdlog::logger>("haulhero", std::move(console));
        s_Logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    }
    return *s_Logger;
}

} // namespace

Status Init(const std::filesystem::path& logDirectory, bool verbose) {
    std::vector<spdlog::sink_ptr> sinks;
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    // The terminal is for what a player must act on; the SDKs' chatter and the engine's statistics stay in the file.
    console->set_level(verbose ? spdlog::level::info : spdlog::level::warn);
    sinks.push_back(console);
    Status opened;
    if (!logDirectory.empty()) {
        std::error_code ignored;
        // A directory that cannot be made shows up below, when the file fails to open.
        std::filesystem::create_directories(logDirectory, ignored);
        constexpr size_t kMaxBytes = 4 * 1024 * 1024;
        const std::filesystem::path file = logDirectory / "haulhero.log";
        try {
            // Three rotated files are kept beside the current one, about 16 MiB in all.
            auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), kMaxBytes, 3);
            sink->set_level(spdlog::level::debug);
            sinks.push_back(sink);
        } catch (const spdlog::spdlog_ex& e) {
            // Only the file sink is lost: the console logger is still installed below. The name is
            // qualified because Error alone means the logging function here.
            opened = hh::Error{fmt::format("the log file {} cannot be opened: {}", file.string(), e.what())};
        }
    }
    s_Logger = std::make_shared<spdlog::logger>("haulhero", sinks.begin(), sinks.end());
    // A spdlog logger starts at info and would drop debug lines before they reached the file sink.
    s_Logger->set_level(spdlog::level::debug);
    s_Logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    // Every line goes out as it is logged (one write, no sync), so a killed session leaves its log behind.
    s_Logger->flush_on(spdlog::level::trace);
    return opened;
}

void Shutdown() {
    if (s_Logger)
        s_Logger->flush();
    s_Logger.reset();
}

void Flush() {
    if (s_Logger)
        s_Logger->flush();
}

void Write(int level, std::string_view message) {
    switch (level) {
    case kDebug: Logger().debug(message); break;
    case kInfo: Logger().info(message); break;
    case kWarn: Logger().warn(message); break;
    // Any level outside the three above counts as an error, not just kError.
    default:
        ++s_ErrorCount;
        Logger().error(message);
        break;
    }
}

int ErrorCount() { return s_ErrorCount.load(); }

} // namespace hh::Log
