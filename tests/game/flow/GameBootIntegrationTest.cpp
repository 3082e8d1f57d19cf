/*
 * Runs the real program headless as a separate process and judges it from outside: by exit code,
 * printed output, the JSON report and the save file. A test prepares a temp data dir, and often a
 * damaged copy of the shipped assets, starts the program through RunFor and then reads back what
 * it left. Unusable game files must end the run with exit code 3 and a message naming the file,
 * while bad save data must cost only itself and let the game start. The data dir carries the save
 * from one run to the next, so runs that share a TempDir build on each other.
 */
#include <filesystem>
#include <regex>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "engine/storage/SaveStore.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace hh::test {
namespace {

// The shipped assets are only read here; tests that need broken files copy this tree to a temp dir
// and change the copy.
const std::filesystem::path kAssets = HH_TEST_ASSETS;

// The report goes into the same data dir as the save, so a second run with the same dir replaces
// the first one's report but continues its save.
ProgramRun RunFor(const TempDir& data, double seconds, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--seconds", std::to_string(seconds), "--data-dir",
                                     data.Path().string(), "--report", (data / "r.json").string()};
    // Extra arguments go last, after the fixed ones; the tests use them to point the program at
    // another asset dir.
    args.insert(args.end(), extra.begin(), extra.end());
    return RunProgram(args);
}

// Parsing throws on text that is not JSON, so a half-written report fails the calling test.
nlohmann::json Report(const TempDir& data) { return nlohmann::json::parse(ReadFile(data / "r.json")); }

/// The four "Player" keys as the save file holds them.
nlohmann::json SavedPlayer(const std::filesystem::path& saveFile) {
    auto store = SaveStore::Open(saveFile);
    EXPECT_TRUE(store) << store.ErrorMessage();
    // EXPECT_TRUE records the failure but carries on, and ASSERT_TRUE cannot be used in a function
    // that returns a value, so this return keeps a failed store from being used.
    if (!store)
        return {};
    const SaveReader player = store->Read("Player");
    nlohmann::json saved = nlohmann::json::object();
    // A key the file lacks is left out rather than set to 0, so comparing with a full set of
    // values also notices missing keys.
    for (const char* key : {"UserGameData.Level", "UserGameData.Strength", "UserGameData.Power",
                            "UserGameData.GuideStep"})
        if (auto value = player.GetInt64(key))
            saved[key] = *value;
    return saved;
}

TEST(GameBoot, AFirstRunReachesTheMainProcedureAndLeavesTheSaveDefaultsThatALaterRunKeeps) {
    TempDir data;
    const ProgramRun first = RunFor(data, 5);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    nlohmann::json report = Report(data);
    EXPECT_EQ(report["procedure"], "ProcedureMain");
    EXPECT_EQ(report["scene"], "Assets/GameMain/Scenes/Main.scene.json");
    EXPECT_EQ(report["level"], 0);
    EXPECT_EQ(report["strength"], 1);
    EXPECT_EQ(report["power"], 0);
    EXPECT_EQ(report["guide_step"], 0);
    EXPECT_TRUE(report["entities"].is_object());
    // With -1 as the fallback, a missing group fails the comparison with a readable number.
    // value() throws on anything but an object, hence the check above.
    EXPECT_EQ(report["entities"].value("Level", -1), 1);
    EXPECT_EQ(report["entities"].value("FinishZone", -1), 1);
    EXPECT_EQ(report["entities"].value("WeightSpawner", -1), 4);
    EXPECT_GE(report["weights"].value("waiting", -1), 10) << "every spawner fills its grid";
    EXPECT_EQ(report["weights"].value("dragged", -1), 0) << "nobody picks a weight up yet";
    EXPECT_EQ(report["weights"].value("delivered", -1), 0);
    EXPECT_EQ(report["cables"], 0);
    EXPECT_EQ(report["errors"], 0) << first.output;
    const nlohmann::json defaults = {{"UserGameData.Level", 0},
                                     {"UserGameData.Strength", 1},
                                     {"UserGameData.Power", 0},
                                     {"UserGameData.GuideStep", 0}};
    EXPECT_EQ(SavedPlayer(data / "save.db"), defaults);

    {
        // The block closes the store before the next program run opens the same file.
        auto store = SaveStore::Open(data / "save.db");
        ASSERT_TRUE(store);
        SaveWriter player = store->Write("Player");
        player.SetInt32("UserGameData.Level", 3);
        player.SetInt64("UserGameData.Power", 77);
        ASSERT_TRUE(player.Commit());
    }
    const ProgramRun second = RunFor(data, 2);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    report = Report(data);
    EXPECT_EQ(report["level"], 3) << "a later launch writes no defaults over saved values";
    EXPECT_EQ(report["power"], 77);
    EXPECT_EQ(report["strength"], 1);
    // Level 3 is reached in Main2 when played through from level 0, yet a launch at level 3 still
    // begins in Main.
    EXPECT_EQ(report["scene"], "Assets/GameMain/Scenes/Main.scene.json") << "a run always starts on the first scene";
    EXPECT_EQ(SavedPlayer(data / "save.db")["UserGameData.Level"], 3);
}

TEST(GameBoot, ABadTableRowStopsTheBootWithExitThreeNamingTheRowAndLeavesTheSaveAlone) {
    TempDir assets;
    std::filesystem::copy(kAssets, assets.Path(), std::filesystem::copy_options::recursive);
    const std::filesystem::path table = assets / "GameMain/DataTables/Player.txt";
    std::string text = ReadFile(table);
    // Id, name and speed with their tabs pick out a single row. The leading tab makes an empty
    // first column, so 4.5 sits in column 4, the one the error must name.
    const std::string good = "\t18001\tBuddy\t4.5\t";
    const size_t at = text.find(good);
    ASSERT_NE(at, std::string::npos) << "the shipped Player table changed; pick another row to break";
    text.replace(at, good.size(), "\t18001\tBuddy\tfast\t");
    WriteFile(table, text);

    TempDir data;
    // Run without --assets, so it uses the shipped files and leaves a complete save to compare
    // with.
    ASSERT_EQ(RunFor(data, 1).exitCode, 0) << "a good run makes the save first";
    const std::string saveBefore = ReadFile(data / "save.db");
    // Two empty strings would also compare equal later, so the save must be shown to hold
    // something first.
    ASSERT_FALSE(saveBefore.empty());

    const ProgramRun run = RunFor(data, 5, {"--assets", assets.Path().string()});
    EXPECT_EQ(run.exitCode, 3) << run.output;
    // The line number is left open, so rows may be added above this one in the shipped table; the
    // column and its name must match exactly.
    EXPECT_TRUE(std::regex_search(run.output, std::regex(R"(Player\.txt: line \d+: column 4 \(BaseMoveSpeed\))")))
        << run.output;
    EXPECT_EQ(Report(data)["procedure"], "ProcedurePreload") << "the preload never hands over";
    EXPECT_EQ(ReadFile(data / "save.db"), saveBefore) << "the save file is byte for byte as it was";
}

TEST(GameBoot, BrokenGameFilesStopTheStartWithExitThreeNamingTheFileAndLeaveTheSaveAlone) {
    struct Case {
        const char* file;
        const char* text; ///< the file's new content; null removes it
        const char* message;
    };
    // Each case replaces or removes one whole file. The config row, for example, splits into an
    // empty column, "Scene.Main" and "1", which is three columns, so the message points at the
    // missing column 4.
    const Case cases[] = {
        {"GameMain/DataTables/Entity.txt", "#\tId\t\tAssetName\n",
         "Assets/GameMain/DataTables/Entity.txt: the table has no data rows"},
        {"GameMain/DataTables/UIForm.txt", "\t1\t\tDialogForm\tDefault\tfalse\tfalse\n",
         "Assets/GameMain/DataTables/UIForm.txt: no row with id 1000 (main form), which the game needs"},
        {"GameMain/DataTables/Player.txt", "\t18000\tHero\t5.5\t1\t1.2\t3\t0.5\t0.1\t0\n",
         "Assets/GameMain/DataTables/Player.txt: no row with id 18001 (first partner)"},
        {"GameMain/DataTables/Weight.txt", "\n", "Weight.txt: line 1: empty line"},
        {"GameMain/DataTables/Scene.txt", nullptr, "Scene.txt"},
        {"GameMain/UI/UIForms/MainForm.json", "{\"name\": \"MainForm\", \"children\": [",
         "the main form cannot be opened: "},
        {"GameMain/UI/UIForms/MainForm.json", nullptr, "the main form cannot be opened: "},
        {"GameMain/Configs/DefaultConfig.txt", "\tScene.Main\t1\n", "DefaultConfig.txt: line 1, column 4"},
        {"GameMain/Configs/DefaultDictionary.xml", nullptr, "DefaultDictionary.xml: missing or unreadable"},
    };
    // All cases share this data dir, so the one save has to come through every failed start
    // unchanged.
    TempDir data;
    ASSERT_EQ(RunFor(data, 1).exitCode, 0) << "a good run makes the save first";
    const std::string saveBefore = ReadFile(data / "save.db");
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the damage of one from showing up in the next.
        TempDir assets;
        std::filesystem::copy(kAssets, assets.Path(), std::filesystem::copy_options::recursive);
        if (c.text)
            WriteFile(assets / c.file, c.text);
        else
            std::filesystem::remove(assets / c.file);
        const ProgramRun run = RunFor(data, 5, {"--assets", assets.Path().string()});
        EXPECT_EQ(run.exitCode, 3) << c.file << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.file << "\n" << run.output;
        // Needed besides the message check, because some expected messages, such as the main
        // form's, do not contain the file name themselves.
        EXPECT_NE(run.output.find(std::filesystem::path(c.file).filename().string()), std::string::npos)
            << "the message names the file\n" << run.output;
        EXPECT_EQ(ReadFile(data / "save.db"), saveBefore) << c.file << ": the save file is byte for byte as it was";
    }
}

TEST(GameBoot, DamagedGameFilesStopTheStartWithExitThreeNamingTheFileAndThePlace) {
    struct Case {
        const char* name;
        const char* file;
        std::string from; ///< the text replaced, once; empty cuts the file to its first 300 bytes
        std::string to;
        const char* message;
    };
    // Each case spoils one spot in an otherwise good file, so the message can be held to the exact
    // line, column or JSON path. 1e39 is a valid JSON number and fits a double, but is above the
    // largest float, about 3.4e38, so a range check has to refuse it. The bytes ff and fe never
    // occur in UTF-8.
    const Case cases[] = {
        {"a name that is not UTF-8", "GameMain/DataTables/Weight.txt", "\tWooden Dumbbell\t", "\tWooden \xff\xfe\t",
         "Weight.txt: line 5: column 4 (Name): not UTF-8 text"},
        {"a weight of negative mass", "GameMain/DataTables/Weight.txt", "\tWooden Dumbbell\t2\t",
         "\tWooden Dumbbell\t-5\t", "Weight.txt: line 5: column 5 (Weight): -5 is out of range, it must be above 0"},
        {"a power-up lasting below 0 s", "GameMain/DataTables/RewardItem.txt", "\tRunning Shoes\t1\t1.5\t30",
         "\tRunning Shoes\t1\t1.5\t-1", "RewardItem.txt: line 5: column 7 (Time): -1 is out of range"},
        {"no first level scene row", "GameMain/Configs/DefaultConfig.txt", "\tScene.Main\t", "\tScene.Mian\t",
         "DefaultConfig.txt: no row 'Scene.Main'"},
        {"a level scene id that is no number", "GameMain/Configs/DefaultConfig.txt", "(Scene table)\t2",
         "(Scene table)\ttwo", "DefaultConfig.txt: row 'Scene.Main2': 'two' is not a scene id"},
        {"a truncated partner panel", "GameMain/UI/UIForms/PartnerForm.json", "", "",
         "the main form cannot be opened: "},
        {"a truncated built-in dictionary", "GameMain/Configs/DefaultDictionary.xml", "", "",
         "DefaultDictionary.xml: line 6: invalid XML"},
        {"a level object 1e39 away", "GameMain/Entities/Level/Level.json", "-1.5,", "1e39,",
         "Level.json: /children/0/children/0/position: 1e+39 is out of range"},
        {"a template 1e39 wide", "GameMain/Entities/Weights/Dumbbell.json", "1.3,", "1e39,",
         "Dumbbell.json: /components/1/size: 1e+39 is out of range"},
        {"a scene object beyond a million units", "GameMain/Scenes/Main.scene.json", "20.0,", "2000000.0,",
         "Main.scene.json: /objects/1/position: 2000000.0 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir assets;
        std::filesystem::copy(kAssets, assets.Path(), std::filesystem::copy_options::recursive);
        std::string text = ReadFile(assets / c.file);
        if (c.from.empty()) {
            // Cuts the file off in the middle, which leaves its JSON or XML unclosed.
            text.resize(300);
        } else {
            const size_t at = text.find(c.from);
            // Without this stop, replace() would be called with npos and throw, hiding the real
            // cause: the shipped text has changed.
            ASSERT_NE(at, std::string::npos) << c.file << " changed; pick another place to break";
            text.replace(at, c.from.size(), c.to);
        }
        WriteFile(assets / c.file, text);
        // New for each case, so the report looked for below can only come from this run.
        TempDir data;
        const ProgramRun run = RunFor(data, 5, {"--assets", assets.Path().string()});
        EXPECT_EQ(run.exitCode, 3) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // The fault must be reported as one in the game files, not surface as an unexpected
        // failure of the program.
        EXPECT_EQ(run.output.find("internal error"), std::string::npos) << run.output;
        EXPECT_TRUE(std::filesystem::exists(data / "r.json")) << "the report is written all the same";
    }
}

TEST(GameBoot, SavedValuesTheGameNeverWritesAreReadAsTheNearestValidOnesWithAWarningAndTheFileIsKept) {
    TempDir data;
    ASSERT_EQ(RunFor(data, 1).exitCode, 0);
    {
        auto store = SaveStore::Open(data / "save.db");
        ASSERT_TRUE(store);
        SaveWriter player = store->Write("Player");
        // The store takes these negative values as they are, so it is the game that has to bring
        // them into range when it reads them.
        player.SetInt32("UserGameData.Level", -6);
        player.SetInt64("UserGameData.Strength", -50);
        player.SetInt64("UserGameData.Power", -1);
        player.SetInt32("UserGameData.GuideStep", -7);
        ASSERT_TRUE(player.Commit());
    }
    // Taken after the commit and before the run: the state that the file is compared with at the
    // end.
    const nlohmann::json saved = SavedPlayer(data / "save.db");
    const ProgramRun run = RunFor(data, 3);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json report = Report(data);
    EXPECT_EQ(report["level"], 0) << "never 'LEVEL -6'";
    EXPECT_GE(report["strength"], 0) << "never a negative strength";
    EXPECT_EQ(report["power"], 0);
    // The guide step bottoms out at -1, not 0: -7 is read as -1, while level -6 and power -1 are
    // read as 0.
    EXPECT_EQ(report["guide_step"], -1);
    for (const char* key : {"UserGameData.Level", "UserGameData.Strength", "UserGameData.Power",
                            "UserGameData.GuideStep"}) {
        const std::regex once(std::string("key '") + key + "' holds -?\\d+, which the game never saves");
        // The distance between the first match and the end iterator is the number of matches. It
        // must be 1: one warning for each key, however often the value is read.
        EXPECT_EQ(std::distance(std::sregex_iterator(run.output.begin(), run.output.end(), once),
                                std::sregex_iterator()),
                  1)
            << key << "\n" << run.output;
    }
    nlohmann::json expected = saved;
    // The player's record takes the table's base strength for a strength of 0: a live change, saved as the game's
    // own value.
    expected["UserGameData.Strength"] = 1;
    // The file still holds -6, -1 and -7 for level, power and guide step, although the game ran
    // with 0, 0 and -1.
    EXPECT_EQ(SavedPlayer(data / "save.db"), expected) << "the rest is read, not rewritten: the game has not saved it";
}

TEST(GameBoot, OneBadSavedValueCostsOnlyThatValueWithAWarningNamingRootAndKey) {
    TempDir data;
    ASSERT_EQ(RunFor(data, 1).exitCode, 0);
    {
        auto store = SaveStore::Open(data / "save.db");
        ASSERT_TRUE(store);
        SaveWriter player = store->Write("Player");
        player.SetInt32("UserGameData.Level", 2);
        player.SetInt64("UserGameData.Strength", 420);
        ASSERT_TRUE(player.Commit());
        // A second root in the same file, used at the end to show that a bad value under "Player"
        // does not touch it.
        SaveWriter battery = store->Write("Battery");
        battery.SetInt32("UserBatteryGameData.Level", 3);
        ASSERT_TRUE(battery.Commit());
    }
    // The writer's setters take integers, so text can only get into the value through SQLite
    // itself. The store was closed by the block above before this connection opens.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data / "save.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA ignore_check_constraints = ON; UPDATE entries SET value = 'lots' "
                               "WHERE root = 'Player' AND key = 'UserGameData.Power'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    const ProgramRun run = RunFor(data, 3);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("root 'Player' key 'UserGameData.Power' holds a value that does not match its kind"),
              std::string::npos)
        << run.output;
    // A whole file that cannot be read is moved aside under such a name; one bad value must not
    // lead to that.
    for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << "nothing moved aside";
    const nlohmann::json report = Report(data);
    EXPECT_EQ(report["level"], 2);
    EXPECT_EQ(report["strength"], 420);
    EXPECT_EQ(report["power"], 0) << "the bad value falls back to its default";
    EXPECT_EQ(report["battery"]["level"], 3);
}

TEST(GameBoot, ABrokenLevelSceneStopsTheRunWithExitThreeNamingTheFileAndTheObject) {
    TempDir assets;
    std::filesystem::copy(kAssets, assets.Path(), std::filesystem::copy_options::recursive);
    // Paths in messages count from 0: "Sky" is the second object, so its only component is
    // /objects/1/components/0.
    WriteFile(assets / "GameMain/Scenes/Main.scene.json",
              R"({"objects": [{"name": "Ground"}, {"name": "Sky", "components": [{"type": "NoSuchThing"}]}]})");
    TempDir data;
    const ProgramRun run = RunFor(data, 5, {"--assets", assets.Path().string()});
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("Main.scene.json: /objects/1/components/0/type: unknown component type 'NoSuchThing'"),
              std::string::npos)
        << run.output;
    // The scene is loaded in this procedure, so the run ends there without reaching ProcedureMain.
    EXPECT_EQ(Report(data)["procedure"], "ProcedureChangeScene");
}

TEST(GameBoot, ACableTemplateThatDoesNotLoadStopsTheRunWithExitThreeNamingTheFile) {
    TempDir assets;
    std::filesystem::copy(kAssets, assets.Path(), std::filesystem::copy_options::recursive);
    // The JSON breaks off inside the components array, so the template fails while it is being
    // parsed.
    WriteFile(assets / "GameMain/Entities/Cable/Cable.json", R"({"name": "Cable", "components": [)");
    TempDir data;
    const ProgramRun run = RunFor(data, 5, {"--assets", assets.Path().string()});
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("Cable.json"), std::string::npos) << run.output;
}

TEST(GameBoot, ALevelTemplateThatDoesNotBuildStopsTheRunWithExitThreeNamingItsFault) {
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    // All three texts are well-formed JSON, so parsing succeeds and the fault only shows when the
    // components are built: a Map without its LandMaterials, a component type that is not known,
    // and an agent with a negative speed.
    const Case cases[] = {
        {"GameMain/Entities/Level/Level.json",
         R"({"name": "Level", "components": [{"type": "Map", "BornPoint": "Nowhere"}]})",
         "Level.json: /components/0/LandMaterials: needs a non-empty array of materials"},
        {"GameMain/Entities/Zones/FinishZone.json", R"({"name": "FinishZone", "components": [{"type": "Spline"}]})",
         "FinishZone.json: /components/0/type: unknown component type 'Spline'"},
        {"GameMain/Entities/Characters/Partner1.json",
         R"({"name": "Partner1", "components": [{"type": "NavMeshAgent", "speed": -1}]})",
         "Partner1.json: /components/0/speed: cannot be negative"},
    };
    for (const Case& c : cases) {
        TempDir assets;
        std::filesystem::copy(kAssets, assets.Path(), std::filesystem::copy_options::recursive);
        WriteFile(assets / c.file, c.text);
        TempDir data;
        const ProgramRun run = RunFor(data, 5, {"--assets", assets.Path().string()});
        EXPECT_EQ(run.exitCode, 3) << c.file << "\n" << run.output;
        // Two things are checked: that the stop is reported as a level that cannot be built, and
        // that the message leads to the file and the field at fault.
        EXPECT_NE(run.output.find("the level cannot be built"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST(GameBoot, ASaveFileThatIsNotASaveIsMovedAsideAndAFreshSaveStarts) {
    TempDir data;
    // The bytes come from plain arithmetic, so each run of the test writes the same ones. Index 0
    // gives 0 and index 1 gives 187, so the file cannot start with the "SQLite format 3" text that
    // opens a real database.
    std::string noise(4096, '\0');
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    WriteFile(data / "save.db", noise);

    const ProgramRun run = RunFor(data, 2);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::filesystem::path> aside;
    // Collects every match instead of stopping at the first, so a file moved aside twice would be
    // noticed.
    for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
        if (entry.path().filename().string().starts_with("save.db.corrupt-"))
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u) << run.output;
    // Compares the full content, which shows that the player's old file is kept under the new
    // name.
    EXPECT_EQ(ReadFile(aside[0]), noise) << "moved, not changed";
    EXPECT_EQ(Report(data)["level"], 0);
    EXPECT_EQ(Report(data)["procedure"], "ProcedureMain");
    // A strength of 1 is the default a first run writes, so the new file at the old path is a
    // working save.
    EXPECT_EQ(SavedPlayer(data / "save.db")["UserGameData.Strength"], 1);
}

} // namespace
} // namespace hh::test
