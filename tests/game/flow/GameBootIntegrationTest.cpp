/*
 * Runs the real program headless as a child process and judges it by its exit code, its output,
 * the JSON report and the save file it leaves behind. RunFor launches it against a temp data dir,
 * Report reads that run's report, and SavedPlayer opens the save on its own. The failure tests
 * break one file in a copy of the shipped assets and expect exit code 3 with a message naming the
 * fault, while a damaged save must not stop the run.
 */
#include <filesystem>
#include <regex>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/kits/SaveStore.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace hh::test {
namespace {

const std::filesystem::path kAssets = HH_TEST_ASSETS;

// The report goes into the data dir beside the save, under the same name each time, so a second
// run in that dir replaces the first one's report.
ProgramRun RunFor(const TempDir& data, double seconds, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--seconds", std::to_string(seconds), "--data-dir",
                                     data.Path().string(), "--report", (data / "r.json").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunProgram(args);
}

// Parses the file again on each call, so the result belongs to the latest run in this data dir.
nlohmann::json Report(const TempDir& data) { return nlohmann::json::parse(ReadFile(data / "r.json")); }

/// The four "Player" keys as the save file holds them.
nlohmann::json SavedPlayer(const std::filesystem::path& saveFile) {
    auto store = SaveStore::Open(saveFile);
    EXPECT_TRUE(store) << store.ErrorMessage();
    if (!store)
        return {};
    const SaveReader player = store->Read("Player");
    nlohmann::json saved = nlohmann::json::object();
    // A key that the save lacks is left out instead of being read as zero, so comparing the result
    // with the defaults also proves that each key was written.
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
    // The fallback of -1 turns a missing group into a failed comparison that shows the value,
    // where 0 could pass for a real count.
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
        // The inner scope closes the store before the second run opens the same file.
        auto store = SaveStore::Open(data / "save.db");
        ASSERT_TRUE(store);
        SaveWriter player = store->Write("Player");
        // Only level and power are changed. Strength keeps what the first run wrote, so the second
        // report must show both kinds of value surviving.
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
    EXPECT_EQ(report["scene"], "Assets/GameMain/Scenes/Main.scene.json") << "a run always starts on the first scene";
    EXPECT_EQ(SavedPlayer(data / "save.db")["UserGameData.Level"], 3);
}

TEST(GameBoot, ABadTableRowStopsTheBootWithExitThreeNamingTheRowAndLeavesTheSaveAlone) {
    TempDir assets;
    // Works on a full copy, so the broken row never touches the shipped assets that other tests
    // use.
    std::filesystem::copy(kAssets, assets.Path(), std::filesystem::copy_options::recursive);
    const std::filesystem::path table = assets / "GameMain/DataTables/Player.txt";
    std::string text = ReadFile(table);
    // The number is at index 3 when columns are counted from zero: an empty one, 18001, Buddy,
    // then 4.5. The expected message below uses the same count.
    const std::string good = "\t18001\tBuddy\t4.5\t";
    const size_t at = text.find(good);
    ASSERT_NE(at, std::string::npos) << "the shipped Player table changed; pick another row to break";
    text.replace(at, good.size(), "\t18001\tBuddy\tfast\t");
    WriteFile(table, text);

    TempDir data;
    // Uses the shipped assets but the same data dir, so the failing run below meets an existing
    // save that it could damage.
    ASSERT_EQ(RunFor(data, 1).exitCode, 0) << "a good run makes the save first";
    const std::string saveBefore = ReadFile(data / "save.db");
    ASSERT_FALSE(saveBefore.empty());

    const ProgramRun run = RunFor(data, 5, {"--assets", assets.Path().string()});
    EXPECT_EQ(run.exitCode, 3) << run.output;
    // The line number is matched loosely, so adding rows to the shipped table does not break the
    // test.
    EXPECT_TRUE(std::regex_search(run.output, std::regex(R"(Player\.txt: line \d+: column 3 \(BaseMoveSpeed\))")))
        << run.output;
    // The report is written even when the run stops with an error, and it names the procedure that
    // was current at that point.
    EXPECT_EQ(Report(data)["procedure"], "ProcedurePreload") << "the preload never hands over";
    EXPECT_EQ(ReadFile(data / "save.db"), saveBefore) << "the save file is byte for byte as it was";
}

TEST(GameBoot, ABrokenLevelSceneStopsTheRunWithExitThreeNamingTheFileAndTheObject) {
    TempDir assets;
    std::filesystem::copy(kAssets, assets.Path(), std::filesystem::copy_options::recursive);
    // "Ground" is valid and comes first, so the path in the message has to point at index 1,
    // "Sky", and its first component.
    WriteFile(assets / "GameMain/Scenes/Main.scene.json",
              R"({"objects": [{"name": "Ground"}, {"name": "Sky", "components": [{"type": "NoSuchThing"}]}]})");
    TempDir data;
    const ProgramRun run = RunFor(data, 5, {"--assets", assets.Path().string()});
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("Main.scene.json: /objects/1/components/0/type: unknown component type 'NoSuchThing'"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(Report(data)["procedure"], "ProcedureChangeScene");
}

TEST(GameBoot, ACableTemplateThatDoesNotLoadStopsTheRunWithExitThreeNamingTheFile) {
    TempDir assets;
    std::filesystem::copy(kAssets, assets.Path(), std::filesystem::copy_options::recursive);
    // The text ends inside an open array, so it is not valid JSON and the template cannot be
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
    // Each text is well-formed JSON whose first component is refused, by a missing field, an
    // unknown type or a value out of range. The path in each message therefore starts at
    // /components/0.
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
        // A new copy for each case keeps one broken file at a time; otherwise an earlier case's
        // fault could stop the run first.
        TempDir assets;
        std::filesystem::copy(kAssets, assets.Path(), std::filesystem::copy_options::recursive);
        WriteFile(assets / c.file, c.text);
        TempDir data;
        const ProgramRun run = RunFor(data, 5, {"--assets", assets.Path().string()});
        EXPECT_EQ(run.exitCode, 3) << c.file << "\n" << run.output;
        EXPECT_NE(run.output.find("the level cannot be built"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST(GameBoot, ASaveFileThatIsNotASaveIsMovedAsideAndAFreshSaveStarts) {
    TempDir data;
    std::string noise(4096, '\0');
    // The bytes depend only on the index, so each test run writes the same noise. Byte 0 is 0; for
    // byte 1, 2654435761 >> 13 is 324027, whose low byte is 187.
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    WriteFile(data / "save.db", noise);

    const ProgramRun run = RunFor(data, 2);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::filesystem::path> aside;
    // Only the prefix is compared, so whatever follows the hyphen in the name does not matter.
    for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
        if (entry.path().filename().string().starts_with("save.db.corrupt-"))
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u) << run.output;
    EXPECT_EQ(ReadFile(aside[0]), noise) << "moved, not changed";
    EXPECT_EQ(Report(data)["level"], 0);
    EXPECT_EQ(Report(data)["procedure"], "ProcedureMain");
    // Strength defaults to 1, not 0, so finding it here shows that the new save was opened and
    // filled.
    EXPECT_EQ(SavedPlayer(data / "save.db")["UserGameData.Strength"], 1);
}

} // namespace
} // namespace hh::test
