/*
 * Turns the command line into typed options in two passes. CLI11 first sets the flags and gathers
 * every value as plain text; the helpers then convert each value that was given and check its
 * range, leaving the defaults of the others alone. A refusal comes back as exit code 2 with a
 * single message, while help and version print at once and come back with exit code 0. Nothing
 * here ends the process: the caller acts on the returned ParsedOptions.
 */
#include "app/Options.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/Version.h"
#include "engine/core/FromChars.h"
#include "engine/core/Result.h"

namespace hh::app {
namespace {

/// A value as given, cut short so a pasted novel does not become the error line.
std::string Shown(const std::string& text) {
    constexpr size_t kMax = 40;
    // Text of 40 bytes passes whole; 41 bytes become the first 40 and three dots.
    return text.size() <= kMax ? text : text.substr(0, kMax) + "...";
}

// Gives every refusal the same shape, such as "--quality takes auto, high or fast, not 'best'".
Error Expected(std::string_view option, std::string_view expectation, const std::string& text) {
    return Error{fmt::format("{} takes {}, not '{}'", option, expectation, Shown(text))};
}

/// A decimal whole number in [min, max]; anything else (a word, a fraction, a sign where none fits, a number
/// beyond the range) is the option's expectation in words.
template <class T>
Result<T> WholeNumber(std::string_view option, const std::string& text, T min, T max, std::string_view expectation) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = FromChars(text.data(), end, value);
    // Parsing stops at the first character that does not fit, so comparing ptr with end is what
    // refuses "12x" and "2.5", both of which begin with a valid number. A number too large for T
    // shows up in ec, before the range is looked at.
    if (text.empty() || ec != std::errc{} || ptr != end || value < min || value > max)
        return Expected(option, expectation, text);
    return value;
}

/// A finite decimal number in [min, max] ("3", "2.5", "1e2"); NaN, infinities and words are refused.
Result<double> Number(std::string_view option, const std::string& text, double min, double max,
                      std::string_view expectation) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = FromChars(text.data(), end, value);
    // The finite test is needed beside the range: NaN compares false with both bounds and would
    // slip through.
    if (text.empty() || ec != std::errc{} || ptr != end || !std::isfinite(value) || value < min || value > max)
        return Expected(option, expectation, text);
    return value;
}

/// The screenshot is always PNG data, so a name promising another format is refused rather than mislabelled.
Result<std::filesystem::path> PngFile(std::string_view option, const std::string& text) {
    // The standard library sees no extension in a name that is just ".png", so that is refused,
    // while "Shot.PNG" passes once lowered. The path returned keeps the case as typed.
    std::string extension = std::filesystem::path(text).extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".png")
        return Expected(option, "a file name ending in .png (the image is PNG)", text);
    return std::filesystem::path(text);
}

struct Size {
    int width = 0;
    int height = 0;
};

Result<Size> WindowSize(const std::string& text) {
    const std::string expectation =
        fmt::format("a size WxH with each side a whole number of pixels from {} to {}, like 1280x720",
                    OptionLimits::MinSide, OptionLimits::MaxSide);
    // Splits at the first lower-case x: "1280x720" gives 1280 and 720. In "1280x720x2" the second
    // part is "720x2", which WholeNumber refuses.
    const size_t x = text.find('x');
    if (x == std::string::npos)
        return Expected("--size", expectation, text);
    auto width = WholeNumber<int>("--size", text.substr(0, x), OptionLimits::MinSide, OptionLimits::MaxSide,
                                  expectation);
    auto height = WholeNumber<int>("--size", text.substr(x + 1), OptionLimits::MinSide, OptionLimits::MaxSide,
                                   expectation);
    // The errors of the halves are dropped for one that quotes the whole size, so the user sees
    // "1280x" and not an empty piece of it.
    if (!width || !height)
        return Expected("--size", expectation, text);
    return Size{*width, *height};
}

Result<std::filesystem::path> PathValue(std::string_view option, const std::string& text, std::string_view what) {
    // A shell can pass an empty argument, for instance from an unset variable in quotes; it is
    // refused here and not taken as a path.
    if (text.empty())
        return Expected(option, what, text);
    return std::filesystem::path(text);
}

/// Arguments no option takes, each with the option it looks like a misspelling of ("-headless" for "--headless").
std::string Unknown(const CLI::App& cli) {
    std::string named;
    for (const std::string& argument : cli.remaining()) {
        named += named.empty() ? "" : ", ";
        named += fmt::format("'{}'", Shown(argument));
        // More than two characters are required, so a lone short flag such as "-x" gets no
        // suggestion. One more dash turns "-headless" into "--headless", and the hint appears only
        // if that option exists.
        const bool oneDash = argument.size() > 2 && argument[0] == '-' && argument[1] != '-';
        if (oneDash && cli.get_option_no_throw("-" + argument))
            named += fmt::format(" (did you mean -{}?)", argument);
    }
    return named;
}

/// CLI11's own errors in the words of this program's other messages.
std::string Worded(const CLI::ParseError& e, const CLI::App& cli) {
    // The specific error classes are tried first, and whatever matches none of them keeps the
    // library's own text.
    const std::string what = e.what();
    if (dynamic_cast<const CLI::ExtrasError*>(&e))
        return fmt::format("unknown argument {}; run with --help for the options", Unknown(cli));
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e))
        return fmt::format("{} needs a value", what.substr(0, what.find(':')));
    if (dynamic_cast<const CLI::ExcludesError*>(&e))
        return fmt::format("--frames and --seconds cannot be used together ({})", what);
    return fmt::format("{}; run with --help for the options", what);
}

// Starts from a fresh ParsedOptions, so options that were already converted don't travel with an
// error.
ParsedOptions Failed(std::string message) {
    ParsedOptions parsed;
    parsed.exitCode = 2;
    parsed.error = std::move(message);
    return parsed;
}

} // namespace

ParsedOptions ParseOptions(int argc, const char* const* argv) {
    ParsedOptions parsed;
    // A reference into the result, so the flags CLI11 sets below land directly in what is
    // returned.
    Options& o = parsed.options;
    // Every value is taken as text and converted below, so each refusal is worded by the option it belongs to.
    std::map<std::string, std::string> text;
    CLI::App cli{"Haul Hero: drag weights, train, grow strong.", "haulhero"};
    // No "-h": CLI11 reads "-headless" as the short flags -h -e -a ..., so a mistyped option showed the help.
    cli.set_help_flag("--help", "print this help and exit");
    cli.set_version_flag("--version", fmt::format("haulhero {} (commit {})", Version(), BuildCommit()));
    cli.add_flag("--headless", o.headless, "no window, no rendering; runs as fast as the CPU allows");
    cli.add_flag("--autoplay", o.autoplay, "a bot plays: walks, picks weights, delivers, trains, buys, advances levels");
    cli.add_flag("--gallery", o.gallery, "show the render gallery (every mesh, light and widget) instead of the game");
    cli.add_flag("--open-settings", o.openSettings, "open the settings window at start, as Start or Escape would");
    cli.add_flag("--verbose", o.verbose, "show the log's info lines on the terminal too, not only in haulhero.log");
    // CLI11 keeps a reference to the string and fills it during parse. Entries of a std::map stay
    // where they are while later options add more, so these references hold.
    auto* frames = cli.add_option("--frames", text["--frames"], "stop after N frames")->type_name("N");
    auto* seconds =
        cli.add_option("--seconds", text["--seconds"], "stop after S seconds of game time")->type_name("S");
    // Giving both makes parse throw an ExcludesError, which Worded puts into words.
    frames->excludes(seconds);
    cli.add_option("--screenshot", text["--screenshot"], "render offscreen (no display needed), write a PNG, exit")
        ->type_name("FILE.png");
    cli.add_option("--at", text["--at"], "game time of the screenshot in seconds (default 3)")->type_name("S");
    cli.add_option("--size", text["--size"], "window or screenshot size WxH (default 1280x720)")->type_name("WxH");
    cli.add_option("--quality", text["--quality"],
                   "graphics: auto (fast in a window on a CPU rasteriser), high or fast")
        ->type_name("Q");
    cli.add_option("--data-dir", text["--data-dir"], "where the save file, preferences and logs live")
        ->type_name("DIR");
    cli.add_option("--assets", text["--assets"],
                   "asset root (default: beside the executable, then ../share/haulhero from it, then the source tree)")
        ->type_name("DIR");
    cli.add_option("--report", text["--report"], "write a JSON report of the run at exit")->type_name("FILE.json");
    cli.add_option("--seed", text["--seed"], "seed of the random numbers")->type_name("N");
    cli.add_option("--publisher-profile", text["--publisher-profile"],
                   "desktop (default: rewarded sponsor cards only) or publisher-test (interstitials, banner, long ads)")
        ->type_name("P");
    // Help and version also arrive as exceptions, and their classes derive from ParseError. They
    // must be caught before it, or asking for help would end as a failure.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Prints the help text. Its return value is ignored, as the exit code is set on the next
        // line.
        cli.exit(e);
        parsed.exitCode = 0;
        return parsed;
    } catch (const CLI::CallForVersion& e) {
        cli.exit(e);
        parsed.exitCode = 0;
        return parsed;
    } catch (const CLI::ParseError& e) {
        return Failed(Worded(e, cli));
    }

    // Conversions go on after a refusal, each adding to this list, and the choice of which one to
    // show is made at the end.
    std::vector<Error> errors;
    // On failure the target keeps its earlier value and the error moves into the list.
    const auto take = [&](auto result, auto& into) {
        if (result)
            into = *result;
        else
            errors.push_back(result.TakeError());
    };
    // Asks whether the option was given, since the text of one that wasn't is empty and the
    // converter would refuse it.
    if (frames->count())
        take(WholeNumber<int64_t>("--frames", text["--frames"], 1, OptionLimits::MaxFrames,
                                  fmt::format("a whole number of frames from 1 to {}", OptionLimits::MaxFrames)),
             o.frames);
    if (seconds->count())
        take(Number("--seconds", text["--seconds"], std::nextafter(0.0, 1.0), OptionLimits::MaxGameSeconds,
                    fmt::format("a number of seconds above 0 and at most {}", OptionLimits::MaxGameSeconds)),
             o.seconds);
    if (cli.count("--at"))
        take(Number("--at", text["--at"], 0.0, OptionLimits::MaxGameSeconds,
                    fmt::format("a number of seconds from 0 to {}", OptionLimits::MaxGameSeconds)),
             o.screenshotAt);
    if (cli.count("--size")) {
        // Filled with the current size first, because take leaves it alone on a refusal and both
        // sides are copied back either way.
        Size size{o.width, o.height};
        take(WindowSize(text["--size"]), size);
        o.width = size.width;
        o.height = size.height;
    }
    if (cli.count("--quality")) {
        const std::map<std::string, GraphicsQuality> qualities{
            {"auto", GraphicsQuality::Auto}, {"high", GraphicsQuality::High}, {"fast", GraphicsQuality::Fast}};
        // Names must match exactly, so "High" is refused.
        if (auto it = qualities.find(text["--quality"]); it != qualities.end())
            o.quality = it->second;
        else
            errors.push_back(Expected("--quality", "auto, high or fast", text["--quality"]));
    }
    if (cli.count("--publisher-profile")) {
        // The shipped configuration is the desktop's; every other profile is a file laid over it.
        const std::map<std::string, std::string> profiles{{"desktop", ""}, {"publisher-test", "publisher-test"}};
        // What gets stored is the value the table gives for the name, not the name as typed.
        if (auto it = profiles.find(text["--publisher-profile"]); it != profiles.end())
            o.publisherProfile = it->second;
        else
            errors.push_back(Expected("--publisher-profile", "desktop or publisher-test", text["--publisher-profile"]));
    }
    // The range covers the whole type, so only text that isn't a whole number or one that
    // overflows is refused.
    if (cli.count("--seed"))
        take(WholeNumber<uint64_t>("--seed", text["--seed"], 0, UINT64_MAX,
                                   "a whole number from 0 to 18446744073709551615"),
             o.seed);
    // Each row points at the field its option fills. The option names must equal the keys used
    // above, since they look up both the count and the text.
    const struct {
        const char* option;
        std::filesystem::path* into;
        const char* what;
    } paths[] = {{"--data-dir", &o.dataDir, "a directory"},
                 {"--assets", &o.assets, "a directory"},
                 {"--report", &o.report, "a file name"}};
    for (const auto& path : paths)
        if (cli.count(path.option))
            take(PathValue(path.option, text[path.option], path.what), *path.into);
    // Kept out of the table because a screenshot name must also pass the extension check.
    if (cli.count("--screenshot"))
        take(PngFile("--screenshot", text["--screenshot"]), o.screenshot);
    // The first error follows the order of the checks above, not that of the command line: with a
    // bad --seed typed before a bad --frames, the message is about --frames.
    if (!errors.empty())
        return Failed(errors.front().message);
    return parsed;
}

} // namespace hh::app
