// Plays the game headless with the bot for a long stretch of game time and prints how its memory and files grow.
//   hh_soak <haulhero> [game-seconds]     (default one game day: 86400)
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "Child.h"

namespace {

// Units are steps of 1024: 1536 bytes give "1.5 KB", and 1048576 is the first size shown in MB, as
// "1.00 MB".
std::string Megabytes(double bytes) {
    char text[32];
    if (bytes < 1024.0 * 1024.0)
        std::snprintf(text, sizeof text, "%.1f KB", bytes / 1024.0);
    else
        std::snprintf(text, sizeof text, "%.2f MB", bytes / (1024.0 * 1024.0));
    return text;
}

} // namespace

int main(int argc, char** argv) {
    using namespace hh::tools;
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <haulhero> [game-seconds]\n", argv[0]);
        return 2;
    }
    const std::string seconds = argc == 3 ? argv[2] : "86400";
    const std::filesystem::path dir = MakeTempDir("hh-soak");
    // Exit code 2 means the run never began; 1 is for a run that ended badly or left no readable
    // report.
    if (dir.empty()) {
        std::perror("hh_soak: cannot make a temp dir");
        return 2;
    }
    const std::filesystem::path data = dir / "data";
    const std::filesystem::path report = dir / "report.json";
    // A steady clock, so a change of the system time during a long run can't distort the wall
    // time.
    const auto started = std::chrono::steady_clock::now();
    // The seed is fixed at 1, unlike in the kill test, so every run hands the bot the same one.
    Child game(argv[1],
               {"--headless", "--autoplay", "--seed", "1", "--seconds", seconds, "--data-dir", data.string(),
                "--report", report.string()},
               dir / "output.txt");
    if (!game.Started()) {
        std::perror("hh_soak: cannot start the game");
        return 2;
    }
    uintmax_t largestWal = 0;
    const std::filesystem::path wal = data / "save.db-wal";
    // Runs until Poll holds a value; an exit code of 0 ends it too, as presence is what counts.
    while (!game.Poll()) {
        std::error_code missing;
        // The journal may not exist at a given moment. The error_code overload then reports that
        // instead of throwing, and the size it returns must be ignored: it is the largest
        // uintmax_t and would win every comparison.
        const uintmax_t size = std::filesystem::file_size(wal, missing);
        if (!missing && size > largestWal)
            largestWal = size;
        // A peak that comes and goes between two looks is missed, which is why the summary labels
        // this figure as polled and prints the game's own beside it.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const int exitCode = game.Wait();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::ifstream in(report);
    // With exceptions off, a missing, empty or broken report gives a discarded value, which is
    // tested below.
    const nlohmann::json result = nlohmann::json::parse(in, nullptr, false);
    std::printf("soak: %s s of game time in %.0f s of wall time, exit %d; data in %s\n", seconds.c_str(), wall,
                exitCode, dir.c_str());
    if (result.is_discarded()) {
        std::printf("no report: see %s\n", (dir / "output.txt").c_str());
        return 1;
    }
    std::printf("resident memory (MiB):");
    // A mark the report lacks is left out of the line rather than printed as zero.
    for (const char* mark : {"60s", "25%", "50%", "75%", "100%"})
        if (result["rss_mb_at"].contains(mark))
            std::printf("  %s %.1f", mark, result["rss_mb_at"][mark].get<double>());
    std::printf("  peak %.1f\n", result.value("peak_rss_mb", 0.0));
    // Without a "save" entry this is an empty object, so the lookups below fall back to their
    // zeros. Those defaults also choose the type read: 0LL matches %lld.
    const nlohmann::json save = result.value("save", nlohmann::json::object());
    std::printf("journal save.db-wal: largest %s (polled), %s after a commit; %lld commits, %lld checkpoints, "
                "%lld failed commits\n",
                Megabytes(static_cast<double>(largestWal)).c_str(),
                Megabytes(save.value("largest_wal_bytes", 0.0)).c_str(), save.value("commits", 0LL),
                save.value("checkpoints", 0LL), save.value("failed_commits", 0LL));
    std::printf("files at the end:");
    for (const auto& entry : std::filesystem::directory_iterator(data))
        if (entry.is_regular_file())
            std::printf("  %s %s", entry.path().filename().c_str(),
                        Megabytes(static_cast<double>(entry.file_size())).c_str());
    std::printf("\nplay: level %d, levels completed %d, delivered %d, repetitions %d, errors logged %d\n",
                result.value("level", 0), result.value("levels_completed", 0), result.value("delivered", 0),
                result.value("repetitions", 0), result.value("errors", 0));
    // The game's exit code alone decides here; failed commits and logged errors are printed but
    // don't change the result. The temp dir stays, so its files can be looked at.
    return exitCode == 0 ? 0 : 1;
}
