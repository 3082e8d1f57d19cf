/*
 * Declares the command line with CLI11, parses it and copies the results into Options. Most
 * options write straight into their field; the frame limit, time limit, seed, size and quality are
 * read after parsing, because they are optional or need converting. A set exitCode tells the
 * caller to leave at once, and the options may then be only partly filled.
 */
#include "app/Options.h"

#include <cstdio>
#include <map>
#include <regex>

#include <CLI/CLI.hpp>

#include "app/Version.h"

namespace hh::app {

ParsedOptions ParseOptions(int argc, const char* const* argv) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    CLI::App cli{"Haul Hero: drag weights, train, grow strong.", "haulhero"};
    cli.set_version_flag("--version", Version());
    cli.add_flag("--headless", o.headless, "no window, no rendering; runs as fast as the CPU allows");
    cli.add_flag("--autoplay", o.autoplay, "a bot plays: walks, picks weights, delivers, trains, buys, advances levels");
    cli.add_flag("--gallery", o.gallery, "show the render gallery (every mesh, light and widget) instead of the game");
    auto* frames = cli.add_option("--frames", "stop after N frames")->type_name("N")->check(CLI::PositiveNumber);
    auto* seconds =
        cli.add_option("--seconds", "stop after S seconds of game time")->type_name("S")->check(CLI::PositiveNumber);
    // Giving both limits is a parse error and ends with exit code 2.
    frames->excludes(seconds);
    cli.add_option("--screenshot", o.screenshot, "render offscreen (no display needed), write a PNG, exit")
        ->type_name("FILE.png");
    cli.add_option("--at", o.screenshotAt, "game time of the screenshot in seconds (default 3)")
        ->check(CLI::NonNegativeNumber);
    std::string size;
    cli.add_option("--size", size, "window or screenshot size WxH (default 1280x720)")->type_name("WxH");
    const std::map<std::string, GraphicsQuality> qualities{
        {"auto", GraphicsQuality::Auto}, {"high", GraphicsQuality::High}, {"fast", GraphicsQuality::Fast}};
    std::string quality = "auto";
    cli.add_option("--quality", quality, "graphics: auto (fast in a window on a CPU rasteriser), high or fast")
        ->type_name("Q")
        ->check(CLI::IsMember({"auto", "high", "fast"}));
    cli.add_option("--data-dir", o.dataDir, "where the save file, preferences and logs live")->type_name("DIR");
    cli.add_option("--assets", o.assets, "asset root (default: next to the executable, then the source tree)")
        ->type_name("DIR");
    cli.add_option("--report", o.report, "write a JSON report of the run at exit")->type_name("FILE.json");
    auto* seed = cli.add_option("--seed", "seed of the random numbers")->type_name("N");
    try {
        // Help and version requests also leave the parser as exceptions, so they pass through the
        // handler below.
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit() prints the help, version or error text. It returns 0 for the first two, and its
        // various error codes all become 2.
        parsed.exitCode = cli.exit(e) == 0 ? 0 : 2;
        return parsed;
    }
    // An option tests true only when it was given; otherwise the field stays empty, which differs
    // from any number.
    if (*frames)
        o.frames = frames->as<int64_t>();
    if (*seconds)
        o.seconds = seconds->as<double>();
    // The IsMember check let only the map's three keys through, so at() finds its entry.
    o.quality = qualities.at(quality);
    if (*seed)
        o.seed = seed->as<uint64_t>();
    if (!size.empty()) {
        std::smatch match;
        const std::regex pattern(R"((\d{2,5})x(\d{2,5}))");
        // The whole text must match: 1280x720 passes, while 1280x720px and 9x720 do not. At most
        // five digits a side keeps stoi within int.
        if (!std::regex_match(size, match, pattern)) {
            std::fprintf(stderr, "haulhero: --size must look like 1280x720, not '%s'\n", size.c_str());
            parsed.exitCode = 2;
            return parsed;
        }
        o.width = std::stoi(match[1]);
        o.height = std::stoi(match[2]);
    }
    return parsed;
}

} // namespace hh::app
