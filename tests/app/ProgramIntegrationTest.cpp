/*
 * Starts the real program as a child process and judges it from outside, by its exit code, its
 * output and the files it leaves in temporary directories. RunProgram serves runs that end by
 * themselves, StartedProgram those that are signalled on the way. The exit codes held here are 0
 * for a normal end, 2 for a command line, data directory or display that cannot be used, 3 for
 * missing assets, and 128 plus the signal number for a run stopped by SIGINT or SIGTERM.
 */
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace hh::test {
namespace {

TEST(Program, HeadlessRunWritesItsReport) {
    TempDir data;
    const ProgramRun run = RunProgram({"--headless", "--frames", "120", "--data-dir", data.Path().string(),
                                       "--report", (data / "r.json").string()});
    // Stops here on failure, because parsing a report that was not written would throw and hide
    // the program's own output.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json report = nlohmann::json::parse(ReadFile(data / "r.json"));
    EXPECT_EQ(report["frames"], 120);
    // 120 frames of 1/60 s make 2 s. The tolerance is there because 1/60 has no exact binary form.
    EXPECT_NEAR(report["game_time"].get<double>(), 2.0, 1e-4) << "1/60 s of game time per headless frame";
    for (const char* key : {"version", "wall_time", "procedure", "errors", "peak_rss_mb"})
        EXPECT_TRUE(report.contains(key)) << key;
    EXPECT_EQ(report["errors"], 0);
}

TEST(Program, WithoutADisplayItSaysSoInOneLineAndExitsTwo) {
    TempDir data;
    // The empty settings keep the run from using a display, or an SDL driver choice, that belongs
    // to the session the tests run in.
    const ProgramRun run =
        RunProgram({"--data-dir", data.Path().string()}, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
    // Counting line ends proves one complete line: a second line, or a missing newline at the end,
    // changes the count.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

TEST(Program, HelpListsEveryOption) {
    const ProgramRun run = RunProgram({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    // Looks for the names only, so the wording and order of the help text can change freely.
    for (const char* option :
         {"--headless", "--frames", "--seconds", "--gallery", "--screenshot", "--at", "--size", "--quality", "--data-dir",
          "--assets", "--report", "--seed", "--publisher-profile", "--help", "--version"})
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
}

/// Every file under dir, so a test can say nothing was written there.
std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    // The iterator yields directories as well as files, so an empty directory left behind shows up
    // too. Its order is unspecified, which does not matter to a caller that expects a single
    // entry.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        files.push_back(entry.path());
    return files;
}

// Uses a regular file where a directory is needed. That fails for any user, even root, whom
// permission bits would not stop.
TEST(Program, AnUnusableDataDirExitsTwoNamingTheDirAndTheReasonAndWritesNothing) {
    TempDir temp;
    WriteFile(temp / "file", "mine");
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> environment;
        // The directory the message has to name. In the rows without --data-dir the program works
        // it out from the environment.
        std::string named;
        const char* reason;
    };
    const std::string file = (temp / "file").string();
    // The rows are a path that is itself a file, a path below a file, and a path in /sys, where
    // directories cannot be made. The last two give no option and so follow the defaults:
    // XDG_DATA_HOME plus /haulhero, then, with that empty, HOME plus /.local/share/haulhero.
    const Case cases[] = {
        {{"--data-dir", file}, {}, file, "is a file, not a directory"},
        {{"--data-dir", file + "/data"}, {}, file + "/data", "Not a directory"},
        {{"--data-dir", "/sys/haulhero-test"}, {}, "/sys/haulhero-test", "cannot be created"},
        {{}, {"XDG_DATA_HOME=" + file}, file + "/haulhero", "Not a directory"},
        {{}, {"XDG_DATA_HOME=", "HOME=" + file}, file + "/.local/share/haulhero", "Not a directory"},
    };
    for (const Case& c : cases) {
        // Five frames keep the run short should the directory be accepted after all.
        std::vector<std::string> args = {"--headless", "--frames", "5"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramRun run = RunProgram(args, c.environment);
        EXPECT_EQ(run.exitCode, 2) << c.named << ": " << run.output;
        EXPECT_NE(run.output.find("haulhero: the data directory " + c.named), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
        // The C++ runtime prints this word when an exception goes uncaught, so finding it would
        // mean a crash and not a handled error.
        EXPECT_EQ(run.output.find("terminate"), std::string::npos) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
    // The listing has to equal the one file made above, so anything created beside it fails the
    // test. Its unchanged text shows that it was not truncated or overwritten either.
    EXPECT_EQ(FilesUnder(temp.Path()), std::vector<std::filesystem::path>{temp / "file"});
    EXPECT_EQ(ReadFile(temp / "file"), "mine");
}

// Takes a new data directory for each name, so that one blocked file at a time is tested and the
// message can be tied to it.
TEST(Program, ADirectoryWhereTheProgramKeepsAFileExitsTwoNamingIt) {
    for (const char* file : {"device-id", "save.db", "analytics.jsonl"}) {
        TempDir data;
        std::filesystem::create_directory(data / file);
        const ProgramRun run = RunProgram({"--headless", "--frames", "5", "--data-dir", data.Path().string()});
        EXPECT_EQ(run.exitCode, 2) << file << ": " << run.output;
        EXPECT_NE(run.output.find("haulhero: " + (data / file).string() + " is a directory where the program keeps a file"),
                  std::string::npos)
            << run.output;
        EXPECT_TRUE(std::filesystem::is_directory(data / file)) << "left as it was";
    }
}

TEST(Program, WithNeitherXdgNorHomeItSaysWhereItKeepsItsData) {
    TempDir here;
    // The last argument is the working directory of the run, which is where the data ends up when
    // the environment gives no place.
    const ProgramRun run = RunProgram({"--headless", "--frames", "2"}, {"XDG_DATA_HOME=", "HOME="}, here.Path());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The canonical form is needed because a temporary directory can be reached through a symbolic
    // link, while the system reports a working directory with its links resolved.
    const std::string dir = (std::filesystem::canonical(here.Path()) / "haulhero-data").string();
    EXPECT_NE(run.output.find("neither XDG_DATA_HOME nor HOME is set: the save, preferences and log are kept in " +
                              dir),
              std::string::npos)
        << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir + "/haulhero.log"));
}

TEST(Program, AnAssetRootWithoutTheGameSaysWhatIsMissingAndExitsThree) {
    TempDir data;
    TempDir empty;
    ProgramRun run = RunProgram({"--headless", "--frames", "5", "--data-dir", data.Path().string(), "--assets",
                                 empty.Path().string()});
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("the asset root " + empty.Path().string() + " holds no GameMain folder"),
              std::string::npos)
        << run.output;

    const std::pair<const char*, const char*> fonts[] = {{"Fonts/DejaVuSans.ttf", ": the UI font is missing"},
                                                         {"Fonts/DejaVuSans-Bold.ttf", ": the font of the labels"}};
    // Each round starts from a full copy with a single font removed. With a shared copy the first
    // font would still be missing in the second round and could be reported in place of the bold
    // one.
    for (const auto& [font, message] : fonts) {
        TempDir assets;
        std::filesystem::copy(HH_TEST_ASSETS, assets.Path(), std::filesystem::copy_options::recursive);
        std::filesystem::remove(assets / font);
        run = RunProgram({"--headless", "--frames", "5", "--data-dir", data.Path().string(), "--assets",
                          assets.Path().string()});
        EXPECT_EQ(run.exitCode, 3) << run.output;
        EXPECT_NE(run.output.find((assets / font).string() + message), std::string::npos) << run.output;
    }
}

TEST(Program, BadCommandLinesExitTwo) {
    // Repeats a few refusals through the real program, to show that the parser's exit code becomes
    // that of the process. The first entry spells out its type because the loop takes the list's
    // element type from it; bare braces have none.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--frames", "0"}, {"--size", "big"}, {"--frames", "3", "--seconds", "1"},
          {"--quality", "ultra"}, {"--no-such-option"}, {"-headless"}})
        EXPECT_EQ(RunProgram(args).exitCode, 2) << args[0];
}

TEST(Program, AScreenshotNamedForAnotherFormatIsRefusedAndNothingIsWritten) {
    TempDir dir;
    const std::string jpg = (dir / "x.jpg").string();
    // The name is refused as a command line error, hence 2, and no picture appears under the wrong
    // ending.
    const ProgramRun run = RunProgram({"--screenshot", jpg, "--data-dir", (dir / "data").string()});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("--screenshot takes a file name ending in .png"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(jpg));
}

} // namespace
} // namespace hh::test

namespace hh::test {
namespace {

TEST(Program, AnUnreachableDisplayIsOneClearErrorWithTheHeadlessHint) {
    TempDir data;
    // Unlike the run with an empty DISPLAY, this one names a display, so the failure comes from
    // connecting to it. The test relies on no X server using number 987 on the machine.
    const ProgramRun run = RunProgram({"--data-dir", data.Path().string(), "--frames", "5"},
                                      {"DISPLAY=:987", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("haulhero: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

} // namespace
} // namespace hh::test

namespace hh::test {
namespace {

TEST(Program, SigintAndSigtermEndAHeadlessRunWithinASecondWithItsReportWritten) {
    for (const int signal : {SIGTERM, SIGINT}) {
        TempDir data;
        // A day of game time is 5184000 frames, so that the signal finds the program still
        // running.
        StartedProgram program({"--verbose", "--headless", "--seconds", "86400", "--data-dir", data.Path().string(), "--report",
                                (data / "r.json").string()},
                               data / "out.txt");
        // Waiting for output matters: a signal that arrives before the program has set up its
        // handling would end it by default, with no report. The pause after it lets frames pass,
        // which the last check needs.
        ASSERT_TRUE(program.WaitForOutput("Haul Hero", std::chrono::seconds(10))) << program.Output();
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // into the game's frames
        const auto sent = std::chrono::steady_clock::now();
        program.Signal(signal);
        // The wait is longer than the bound checked below, so a slow stop is reported with its
        // time and only a real hang ends the test here.
        const std::optional<int> exitCode = program.WaitForExit(std::chrono::seconds(5));
        const auto took = std::chrono::steady_clock::now() - sent;
        ASSERT_TRUE(exitCode) << "still running 5 s after signal " << signal;
        EXPECT_LT(took, kSignalledStopBound) << signal;
        // 128 + 15 gives 143 for SIGTERM, and 128 + 2 gives 130 for SIGINT.
        EXPECT_EQ(*exitCode, 128 + signal) << program.Output();
        EXPECT_NE(program.Output().find("stopped by signal"), std::string::npos) << program.Output();
        const nlohmann::json report = nlohmann::json::parse(ReadFile(data / "r.json"));
        EXPECT_GT(report["frames"].get<int>(), 0);
    }
}

TEST(Program, AKilledRunLeavesItsLogLines) {
    TempDir data;
    StartedProgram program({"--headless", "--seconds", "86400", "--data-dir", data.Path().string()}, data / "out.txt");
    // Lines below warning reach the file as they are logged, not when the program ends.
    const std::filesystem::path log = data / "haulhero.log";
    // Polls until the navigation line is in the file. If it does not come within 10 s the loop
    // ends anyway, and the checks below fail with the log as their message.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ReadFile(log).find("navigation:") == std::string::npos && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // SIGKILL cannot be caught, so the program has no chance to flush on its way out: what the
    // file holds now was written before.
    program.Signal(SIGKILL);
    ASSERT_TRUE(program.WaitForExit(std::chrono::seconds(5)));
    const std::string lines = ReadFile(log);
    EXPECT_NE(lines.find("[info] Haul Hero"), std::string::npos) << lines;
    EXPECT_NE(lines.find("[info] navigation:"), std::string::npos) << lines;
}

} // namespace
} // namespace hh::test
