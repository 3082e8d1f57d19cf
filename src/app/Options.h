#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/GraphicsQuality.h"

namespace hh::app {

/// The program's command line, parsed.
struct Options {
    bool headless = false;
    bool gallery = false;
    bool autoplay = false;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::filesystem::path screenshot;
    double screenshotAt = 3.0;
    int width = 1280;
    int height = 720;
    GraphicsQuality quality = GraphicsQuality::Auto;
    std::filesystem::path dataDir;
    std::filesystem::path assets;
    std::filesystem::path report;
    std::optional<uint64_t> seed;
};

/// Parsed options, or the exit code to leave with (0 after --help/--version, 2 on a bad command line).
struct ParsedOptions {
    Options options;
    std::optional<int> exitCode;
};

ParsedOptions ParseOptions(int argc, const char* const* argv);

} // namespace hh::app
