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
    bool verbose = false;
    bool openSettings = false;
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
    /// The publisher configuration profile laid over the shipped one; empty = as shipped (the desktop's).
    std::string publisherProfile;
};

/// Bounds of the option values. A run is at most a day of game time, so no value keeps the frame loop going on
/// forever; a size is at most what GL framebuffers are guaranteed to hold on the drivers we meet.
namespace OptionLimits {
inline constexpr double MaxGameSeconds = 86400.0;
inline constexpr int64_t MaxFrames = 86400 * 60;
inline constexpr int MinSide = 16;
inline constexpr int MaxSide = 8192;
} // namespace OptionLimits

/// Parsed options, or the exit code to leave with (0 after --help/--version, 2 on a bad command line) and, for a
/// bad command line, the one line that says what is wrong.
struct ParsedOptions {
    Options options;
    std::optional<int> exitCode;
    std::string error;
};

ParsedOptions ParseOptions(int argc, const char* const* argv);

} // namespace hh::app
