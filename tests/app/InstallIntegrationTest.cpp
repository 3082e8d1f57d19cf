/*
 * Installs the build into a temporary prefix, renames that prefix, and then checks everything from
 * the new place. The installed files are looked up and run through the desktop validators, the
 * moved game plays a short headless run, and its report and log show that it ran and which assets
 * it used. Last, the version line is matched against a pattern and the options in the help text
 * are compared with the headings of the installed man page.
 */
#include <filesystem>
#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace hh::test {
namespace {

// The desktop entry, the metainfo file and the icons all take their file names from this id.
constexpr const char* kAppId = "org.haulhero.HaulHero";

/// The program's options as its --help lists them ("--size", "--data-dir", ...).
std::vector<std::string> HelpOptions(const std::string& help) {
    std::vector<std::string> options;
    // Matches lines indented by exactly two spaces and captures the long option alone, so "
    // -h,--help" yields "--help". The multiline flag lets the anchor match at the start of each
    // line.
    const std::regex option(R"(^  (?:-h,)?(--[a-z-]+))", std::regex::multiline);
    for (auto it = std::sregex_iterator(help.begin(), help.end(), option, std::regex_constants::match_not_null);
         it != std::sregex_iterator(); ++it)
        options.push_back((*it)[1]);
    return options;
}

// What a packager gets from cmake --install: every file a desktop looks for, clean under the freedesktop validators,
// and a game that finds its assets from where its program lies, so the prefix can move.
TEST(Install, APrefixValidatesAndTheGameRunsAfterItMoved) {
    TempDir temp;
    const std::filesystem::path first = temp / "first", moved = temp / "moved";
    const ProgramRun install = RunCommand(std::string(HH_TEST_CMAKE) + " --install " + HH_TEST_BUILD_DIR +
                                          " --prefix " + first.string());
    ASSERT_EQ(install.exitCode, 0) << install.output;
    // After the rename the first path no longer exists, so a program that had kept its install
    // prefix could not find its files there.
    std::filesystem::rename(first, moved);

    const std::string desktop = (moved / "share/applications" / (std::string(kAppId) + ".desktop")).string();
    const std::string metainfo = (moved / "share/metainfo" / (std::string(kAppId) + ".metainfo.xml")).string();
    for (const std::string& file :
         {desktop, metainfo, (moved / "bin/haulhero").string(), (moved / "share/man/man6/haulhero.6").string(),
          (moved / "share/haulhero/GameMain/Configs/DefaultConfig.txt").string(),
          (moved / "share/haulhero/Fonts/DejaVuSans.ttf").string()})
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    for (const char* size : {"16x16", "32x32", "48x48", "64x64", "128x128", "256x256"}) {
        const std::filesystem::path icon =
            moved / "share/icons/hicolor" / size / "apps" / (std::string(kAppId) + ".png");
        EXPECT_TRUE(std::filesystem::is_regular_file(icon)) << icon;
    }

    const ProgramRun desktopCheck = RunCommand("desktop-file-validate " + desktop);
    EXPECT_EQ(desktopCheck.exitCode, 0) << desktopCheck.output;
    // An exit code of zero still allows hints and warnings, so the output has to be empty as well.
    EXPECT_EQ(desktopCheck.output, "") << "warnings or hints from desktop-file-validate";
    const ProgramRun metainfoCheck = RunCommand("appstreamcli validate --no-net " + metainfo);
    EXPECT_EQ(metainfoCheck.exitCode, 0) << metainfoCheck.output;
    EXPECT_FALSE(std::regex_search(metainfoCheck.output, std::regex("^[EWI]: ", std::regex::multiline)))
        << metainfoCheck.output;

    TempDir data;
    const std::string game = (moved / "bin/haulhero").string();
    const ProgramRun run = RunCommand(game + " --headless --frames 30 --data-dir " + data.Path().string() +
                                      " --report " + (data / "r.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(nlohmann::json::parse(ReadFile(data / "r.json"))["frames"], 30);
    // The path is resolved to its canonical form for the comparison with the log. The comma after
    // it in the search makes the whole path match, not just the start of a longer one.
    const std::string assets = std::filesystem::canonical(moved / "share/haulhero").string();
    EXPECT_NE(ReadFile(data / "haulhero.log").find("assets " + assets + ","), std::string::npos)
        << "the moved game did not run on its own assets:\n" << ReadFile(data / "haulhero.log");

    const ProgramRun version = RunCommand(game + " --version");
    EXPECT_EQ(version.exitCode, 0);
    // A tree without git history (a source tarball) builds as commit "unknown".
    const bool inGit = std::filesystem::exists(std::filesystem::path(HH_TEST_SOURCES) / "../.git");
    // With git, a line such as "haulhero 1.2.3 (commit 0a1b2c3-dirty)" passes: at least seven hex
    // digits, then an optional mark.
    const std::regex versionLine(inGit ? R"(^haulhero \d+\.\d+\.\d+ \(commit [0-9a-f]{7,}(-dirty)?\)\n$)"
                                       : R"(^haulhero \d+\.\d+\.\d+ \(commit unknown\)\n$)");
    EXPECT_TRUE(std::regex_search(version.output, versionLine)) << version.output;

    // The man page is written from --help, so it names every option the program takes.
    std::string entries; // the page's option headings, one a line, in plain text
    const std::string page = ReadFile(moved / "share/man/man6/haulhero.6");
    const std::regex heading(R"(^\.B (.*)$)", std::regex::multiline);
    // The page's source writes a hyphen as a backslash and a hyphen, so "\-\-size" is turned back
    // into "--size" before the options are searched for.
    for (auto it = std::sregex_iterator(page.begin(), page.end(), heading); it != std::sregex_iterator(); ++it)
        entries += std::regex_replace((*it)[1].str(), std::regex(R"(\\-)"), "-") + "\n";
    const std::vector<std::string> options = HelpOptions(RunCommand(game + " --help").output);
    // Without a lower bound, a change in the help layout that left the pattern matching nothing
    // would let the loop below pass without checking a single option.
    EXPECT_GE(options.size(), 15u);
    for (const std::string& option : options)
        EXPECT_NE(entries.find(option), std::string::npos) << option << " is missing from the man page:\n" << entries;
}

} // namespace
} // namespace hh::test
