// Kills the headless autoplay at random moments and checks what each kill left: every database intact, no saved
// progress gone back, no cost saved without what it bought.
//   hh_killtest <haulhero> <kills> [longest-life-ms]     (default 1500 ms)
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "Child.h"
#include "engine/storage/SqliteFile.h"

namespace {

/// The progress a save file holds; a missing key reads as the game's default.
struct Progress {
    int64_t level = 0;
    // Strength starts at 1, not 0. In main, last begins as a default Progress, so the first round
    // is compared with these values as if they were an earlier save.
    int64_t strength = 1;
    int64_t power = 0;
    int64_t partnerStrength[2] = {0, 0};
    int64_t partnerUnlocked[2] = {0, 0};
    int64_t batteryLevel = 0;
    int64_t batteryStored = 0;
};

// Reads whatever the file holds and never reports an error: a save that can't be opened or queried
// gives the defaults above, and so does any key without a row.
Progress ReadProgress(const std::filesystem::path& file) {
    Progress progress;
    sqlite3* db = nullptr;
    // Without the create flag a missing save makes the open fail, instead of leaving a new empty
    // database in the data dir.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when the open fails, so it is closed on this path
        // too.
        sqlite3_close(db);
        return progress;
    }
    // Stays null if the prepare fails, and sqlite3_finalize accepts null, so both outcomes share
    // the cleanup below.
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT root, key, value FROM entries", -1, &statement, nullptr) == SQLITE_OK)
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // Copied into a string because SQLite's text pointer only lasts until the next step or
            // finalize.
            const std::string root = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
            const int64_t value = sqlite3_column_int64(statement, 2);
            if (root == "Player" && key == "UserGameData.Level")
                progress.level = value;
            else if (root == "Player" && key == "UserGameData.Strength")
                progress.strength = value;
            else if (root == "Player" && key == "UserGameData.Power")
                progress.power = value;
            else if (root == "Battery" && key == "UserBatteryGameData.Level")
                progress.batteryLevel = value;
            else if (root == "Battery" && key == "UserBatteryGameData.StoredPower")
                progress.batteryStored = value;
            // The partner number is part of the root: a row under "Partner_1" passes the
            // comparison at index 1 only and fills the second slot of the arrays.
            for (int index = 0; index < 2; ++index) {
                if (root != "Partner_" + std::to_string(index))
                    continue;
                if (key == "UserPartnerGameData.Strength")
                    progress.partnerStrength[index] = value;
                else if (key == "UserPartnerGameData.IsUnlocked")
                    progress.partnerUnlocked[index] = value;
            }
        }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return progress;
}

/// The values that only ever grow, by name; a smaller one after a kill is a regression.
std::vector<std::pair<const char*, int64_t>> Growing(const Progress& p) {
    // The order is fixed, so main can compare two of these lists index by index. Power is left out
    // because purchases lower it, and main judges it separately.
    return {{"level", p.level},
            {"strength", p.strength},
            {"partner 0 strength", p.partnerStrength[0]},
            {"partner 1 strength", p.partnerStrength[1]},
            {"partner 0 unlocked", p.partnerUnlocked[0]},
            {"partner 1 unlocked", p.partnerUnlocked[1]},
            {"battery level", p.batteryLevel}};
}

} // namespace

int main(int argc, char** argv) {
    using namespace hh::tools;
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s <haulhero> <kills> [longest-life-ms]\n", argv[0]);
        return 2;
    }
    const int kills = std::atoi(argv[2]);
    const int longestLife = argc == 4 ? std::atoi(argv[3]) : 1500;
    // atoi gives 0 for text that isn't a number, so this test turns that away as well. It also
    // keeps the range of the distribution below valid, from 1 up to the longest life.
    if (kills < 1 || longestLife < 1) {
        std::fprintf(stderr, "hh_killtest: kills and the longest life must be positive\n");
        return 2;
    }
    // One data dir serves all rounds: each game starts from what the previous kill left, so
    // progress builds up and can be compared from round to round.
    const std::filesystem::path dir = MakeTempDir("hh-killtest");
    const std::filesystem::path data = dir / "data";
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    // Drawn from the same generator as the game seeds, so the printed seed fixes the sequence of
    // both.
    std::uniform_int_distribution<int> life(1, longestLife);
    std::printf("killtest: %d kills, lives up to %d ms, seed %u, data in %s\n", kills, longestLife, seed, dir.c_str());

    int corrupt = 0;
    int regressions = 0;
    int lostCosts = 0;
    int unexpectedExits = 0;
    Progress last;
    for (int kill = 1; kill <= kills; ++kill) {
        {
            // The inner scope ends the child before the checks start, so the files are read with
            // no game still writing to them.
            Child game(argv[1],
                       {"--headless", "--autoplay", "--seed", std::to_string(random() % 100000), "--seconds", "86400",
                        "--data-dir", data.string()},
                       dir / "output.txt");
            std::this_thread::sleep_for(std::chrono::milliseconds(life(random)));
            // Asked before the kill, since afterwards an exit of the game's own could not be told
            // from the SIGKILL. Even exit code 0 counts here, because the optional is tested for
            // presence and not for its value.
            if (const std::optional<int> ended = game.Poll()) {
                ++unexpectedExits;
                std::printf("kill %d: the game had ended by itself with exit %d\n", kill, *ended);
            }
            game.Kill();
        }
        // A game killed in its first milliseconds may not have made its data dir yet: nothing to check then.
        if (!std::filesystem::is_directory(data))
            continue;
        for (const auto& entry : std::filesystem::directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            // Tested before the extension, so a file moved aside is counted as corrupt whatever
            // its ending. It is then removed, or the next round would count it again.
            if (name.find(".corrupt-") != std::string::npos) {
                ++corrupt;
                std::printf("kill %d: %s was moved aside\n", kill, name.c_str());
                std::filesystem::remove(entry.path());
            } else if (entry.path().extension() == ".db") {
                // Only names ending in .db get here; a journal such as save.db-wal has the
                // extension .db-wal and is passed over.
                const std::string verdict = hh::IntegrityVerdict(entry.path());
                if (verdict != "ok") {
                    ++corrupt;
                    std::printf("kill %d: %s: %s\n", kill, name.c_str(), verdict.c_str());
                }
            }
        }
        const Progress now = ReadProgress(data / "save.db");
        const auto before = Growing(last);
        const auto after = Growing(now);
        bool gained = false;
        // Compares each growing value with the previous round. One that rose sets gained, which
        // the power check below needs, so this loop has to finish first.
        for (size_t i = 0; i < before.size(); ++i) {
            if (after[i].second < before[i].second) {
                ++regressions;
                std::printf("kill %d: %s went back from %lld to %lld\n", kill, after[i].first,
                            static_cast<long long>(before[i].second), static_cast<long long>(after[i].second));
            }
            gained = gained || after[i].second > before[i].second;
        }
        // Power falls only by paying for something; a fall with nothing bought is a cost saved without its gain.
        if (now.power < last.power && !gained) {
            ++lostCosts;
            std::printf("kill %d: power fell from %lld to %lld and nothing was bought\n", kill,
                        static_cast<long long>(last.power), static_cast<long long>(now.power));
        }
        // Taken over even after a regression, so one loss is reported once: if the level falls
        // from 5 to 3, the next round measures from 3.
        last = now;
    }
    std::printf("killtest: %d kills: corrupt %d, regressions %d, lost costs %d, unexpected exits %d; reached level %lld, "
                "strength %lld\n",
                kills, corrupt, regressions, lostCosts, unexpectedExits, static_cast<long long>(last.level),
                static_cast<long long>(last.strength));
    // The databases and the game's output go too, whatever the result, so the printed lines are
    // all that remains of a run.
    std::filesystem::remove_all(dir);
    // One finding of any of the four kinds is enough for exit code 1; 2 is kept for bad arguments.
    return corrupt + regressions + lostCosts + unexpectedExits == 0 ? 0 : 1;
}
