/*
 * Runs command lines through ParseOptions inside the test process and checks what comes back. A
 * refused line has to give exit code 2 and a short one-line error; an accepted one leaves the exit
 * code unset and its typed values in options. The tests share Parse, which turns a list of words
 * into the argc and argv that main would get. Refusals sit in one table, while the accepted
 * bounds, defaults and file names have a test of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace hh::app {
namespace {

// Takes the words by value so that it can add the program name as argv[0]: Parse({"--frames",
// "3"}) calls ParseOptions with an argc of 3. The array has no null pointer at its end, so argc
// alone bounds it. The pointers lead into args and die on return, so a result has to own the text
// it keeps.
ParsedOptions Parse(std::vector<std::string> args) {
    // This has to come before the pointers are taken: inserting at the front moves the strings,
    // and a c_str() taken earlier could then dangle.
    args.insert(args.begin(), "haulhero");
    std::vector<const char*> argv;
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    return ParseOptions(static_cast<int>(argv.size()), argv.data());
}

// One refused command line. The expected text is looked for as a substring, so the first row of an
// option can hold its full wording and later rows just the quoted value.
struct BadCase {
    std::vector<std::string> args;
    const char* expected; ///< part of the one error line: option, value and what it takes
};

TEST(ParseOptions, EveryBadValueExitsTwoWithOneLineNamingTheOptionTheValueAndWhatItTakes) {
    // Numeric rows sit just outside the ranges where they can: 0 and 5184001 for 1 to 5184000
    // frames (86400 s at 60 frames a second), 15 and 8193 for sides of 16 to 8192, and
    // 18446744073709551616, which is 2^64, one above the largest 64-bit seed. Others have a valid
    // start and a bad tail, such as 5x or 1280x720x2, so a parser that stops at the first odd
    // character fails here.
    const BadCase cases[] = {
        {{"--frames", "1.5"}, "--frames takes a whole number of frames from 1 to 5184000, not '1.5'"},
        {{"--frames", "abc"}, "--frames takes a whole number of frames from 1 to 5184000, not 'abc'"},
        {{"--frames", "-3"}, "not '-3'"},
        {{"--frames", "0"}, "not '0'"},
        {{"--frames", "5184001"}, "not '5184001'"},
        {{"--frames", "99999999999999999999999"}, "not '99999999999999999999999'"},
        {{"--frames", " 5"}, "not ' 5'"},
        {{"--frames", "5x"}, "not '5x'"},
        {{"--frames", ""}, "--frames"},
        {{"--seconds", "nan"}, "--seconds takes a number of seconds above 0 and at most 86400, not 'nan'"},
        {{"--seconds", "inf"}, "not 'inf'"},
        {{"--seconds", "-inf"}, "not '-inf'"},
        {{"--seconds", "-1"}, "not '-1'"},
        {{"--seconds", "0"}, "not '0'"},
        {{"--seconds", "1e308"}, "not '1e308'"},
        {{"--seconds", "two"}, "not 'two'"},
        {{"--at", "nan"}, "--at takes a number of seconds from 0 to 86400, not 'nan'"},
        {{"--at", "-0.5"}, "not '-0.5'"},
        {{"--at", "1e300"}, "not '1e300'"},
        {{"--at", "soon"}, "not 'soon'"},
        {{"--size", "0x0"}, "--size takes a size WxH with each side a whole number of pixels from 16 to 8192"},
        {{"--size", "99999x99999"}, "not '99999x99999'"},
        {{"--size", "8193x720"}, "not '8193x720'"},
        {{"--size", "1280x15"}, "not '1280x15'"},
        {{"--size", "-1280x720"}, "not '-1280x720'"},
        {{"--size", "1280.5x720"}, "not '1280.5x720'"},
        {{"--size", "1280x"}, "not '1280x'"},
        {{"--size", "1280x720x2"}, "not '1280x720x2'"},
        {{"--size", "big"}, "not 'big'"},
        {{"--seed", "-1"}, "--seed takes a whole number from 0 to 18446744073709551615, not '-1'"},
        {{"--seed", "1.5"}, "not '1.5'"},
        {{"--seed", "18446744073709551616"}, "not '18446744073709551616'"},
        {{"--seed", "lucky"}, "not 'lucky'"},
        {{"--quality", "ultra"}, "--quality takes auto, high or fast, not 'ultra'"},
        {{"--quality", "HIGH"}, "not 'HIGH'"},
        {{"--publisher-profile", "loud"}, "--publisher-profile takes desktop or publisher-test, not 'loud'"},
        {{"--publisher-profile", "../QuorvelConfigData"}, "not '../QuorvelConfigData'"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--assets", ""}, "--assets"},
        {{"--report", ""}, "--report"},
        {{"--screenshot", ""}, "--screenshot"},
        {{"--screenshot", "x.jpg"}, "--screenshot takes a file name ending in .png (the image is PNG), not 'x.jpg'"},
        {{"--screenshot", "shot"}, "not 'shot'"},
        {{"--screenshot", "shot.png.jpeg"}, "not 'shot.png.jpeg'"},
        {{"--screenshot", ".png"}, "not '.png'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "3", "--seconds", "1"}, "--frames and --seconds cannot be used together"},
        {{"--no-such-option"}, "--no-such-option"},
        {{"stray"}, "unknown argument 'stray'"},
        {{"-headless"}, "unknown argument '-headless' (did you mean --headless?)"},
        {{"-h"}, "unknown argument '-h'"},
        {{"-x"}, "unknown argument '-x'"},
        {{"--headless", "-autoplay", "-zzz"}, "'-autoplay' (did you mean --autoplay?), '-zzz'"},
    };
    for (const BadCase& c : cases) {
        const ParsedOptions parsed = Parse(c.args);
        // Names the row in a failure by its first two words, for example --frames '1.5'. Rows hold
        // at least one word, so args[0] exists; a third word is left out.
        const std::string label = c.args[0] + (c.args.size() > 1 ? " '" + c.args[1] + "'" : "");
        EXPECT_EQ(parsed.exitCode, 2) << label;
        EXPECT_NE(parsed.error.find(c.expected), std::string::npos) << label << " gave: " << parsed.error;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << label << ": one line";
        EXPECT_LT(parsed.error.size(), 200u) << label << ": no 300-digit ranges";
    }
}

TEST(ParseOptions, AValueTooLongToPrintIsCutShort) {
    // The 500 digits alone are longer than the 160 characters allowed, so the message can pass
    // only if the value is shortened in it.
    const ParsedOptions parsed = Parse({"--frames", std::string(500, '9')});
    EXPECT_EQ(parsed.exitCode, 2);
    EXPECT_LT(parsed.error.size(), 160u) << parsed.error;
}

TEST(ParseOptions, GoodValuesAtTheirBoundsAreTaken) {
    // Values exactly on a bound: the most frames, the earliest screenshot time, the smallest width
    // beside the largest height, and 2^64 - 1 as seed, which a signed 64-bit parse would refuse.
    const ParsedOptions parsed = Parse({"--headless", "--frames", "5184000", "--at", "0", "--size", "16x8192",
                                        "--seed", "18446744073709551615", "--quality", "fast"});
    ASSERT_FALSE(parsed.exitCode) << parsed.error;
    EXPECT_EQ(parsed.options.frames, 5184000);
    EXPECT_EQ(parsed.options.screenshotAt, 0.0);
    EXPECT_EQ(parsed.options.width, 16);
    EXPECT_EQ(parsed.options.height, 8192);
    EXPECT_EQ(parsed.options.seed, UINT64_MAX);
    EXPECT_EQ(parsed.options.quality, GraphicsQuality::Fast);

    // The ending is matched without regard to case and a directory may come before it, but the
    // name is kept as typed. The table above holds the counterpart: .png with no name before it is
    // refused.
    for (const char* name : {"shot.png", "dir/Shot.PNG"}) {
        const ParsedOptions screenshot = Parse({"--screenshot", name});
        ASSERT_FALSE(screenshot.exitCode) << name << ": " << screenshot.error;
        EXPECT_EQ(screenshot.options.screenshot, name);
    }

    EXPECT_EQ(parsed.options.publisherProfile, "") << "the shipped configuration by default";
    // Naming desktop gives the same result as leaving the option out, while publisher-test is kept
    // by name.
    EXPECT_EQ(Parse({"--publisher-profile", "desktop"}).options.publisherProfile, "");
    EXPECT_EQ(Parse({"--publisher-profile", "publisher-test"}).options.publisherProfile, "publisher-test");

    // Needs a second command line because --seconds and --frames exclude each other. 0.5 and 86400
    // have exact binary forms, so the doubles can be compared with EXPECT_EQ.
    const ParsedOptions seconds = Parse({"--seconds", "0.5", "--at", "86400"});
    ASSERT_FALSE(seconds.exitCode) << seconds.error;
    EXPECT_EQ(seconds.options.seconds, 0.5);
    EXPECT_EQ(seconds.options.screenshotAt, 86400.0);
}

} // namespace
} // namespace hh::app
