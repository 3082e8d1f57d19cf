/*
 * Checks how settings are kept in a JSON file: what survives into a new instance, how typed reads
 * fall back to a default, and what happens to a file that can't be used. Each test works in its
 * own temporary folder. Constructing a SettingManager on a path reads the file there, and changes
 * stay in memory until Save(), so the tests open a second instance on the same path to see what
 * was really stored.
 */
#include "framework/setting/SettingManager.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace hh::fw {
namespace {

// Gives bare file names, sorted because a directory iterator promises no order, so that results
// can be compared directly.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(SettingManager, ValuesPersistAcrossInstancesOnlyAfterSave) {
    hh::test::TempDir dir;
    // The test does not create the data folder itself, yet the first Save() has to succeed.
    const auto file = dir / "data/settings.json";
    {
        SettingManager settings(file);
        EXPECT_EQ(settings.Count(), 0u);
        settings.SetString("Setting.Language", "English");
        settings.SetBool("Setting.Music", true);
        settings.SetInt("Setting.Level", -12);
        settings.SetFloat("Setting.Volume", 0.75f);
        const Status saved = settings.Save();
        ASSERT_TRUE(saved) << saved.ErrorMessage();
        // Set after Save(), then the instance goes out of scope; its absence later shows that
        // destruction does not write pending changes.
        settings.SetString("Setting.Unsaved", "lost");
    }
    EXPECT_EQ(FilesIn(dir / "data"), std::vector<std::filesystem::path>{"settings.json"}) << "no temp file left";

    SettingManager settings(file);
    EXPECT_EQ(settings.GetString("Setting.Language"), "English");
    EXPECT_TRUE(settings.GetBool("Setting.Music"));
    EXPECT_EQ(settings.GetInt("Setting.Level"), -12);
    EXPECT_FLOAT_EQ(settings.GetFloat("Setting.Volume"), 0.75f);
    EXPECT_FALSE(settings.HasSetting("Setting.Unsaved"));

    EXPECT_TRUE(settings.RemoveSetting("Setting.Music"));
    // The second removal reports false because the key is already gone.
    EXPECT_FALSE(settings.RemoveSetting("Setting.Music"));
    ASSERT_TRUE(settings.Save());
    EXPECT_FALSE(SettingManager(file).HasSetting("Setting.Music"));
}

TEST(SettingManager, ReadsOfTheWrongTypeGiveTheDefault) {
    hh::test::TempDir dir;
    SettingManager settings(dir / "settings.json");
    settings.SetString("Name", "12");
    settings.SetFloat("Ratio", 1.5f);
    EXPECT_EQ(settings.GetInt("Name", 7), 7) << "a string is not read as a number";
    EXPECT_EQ(settings.GetInt("Ratio", 7), 7) << "a fraction is not read as an integer";
    // The rule holds in the other direction too: a stored number is not turned into text.
    EXPECT_EQ(settings.GetString("Ratio", "d"), "d");
    EXPECT_FALSE(settings.GetBool("Name", false));
    EXPECT_EQ(settings.GetString("Missing", "fallback"), "fallback");
}

TEST(SettingManager, ACorruptFileIsMovedAsideNotLost) {
    // One text is cut off in the middle of a string; the other is valid JSON whose root is an
    // array instead of an object. Both count as corrupt.
    const char* corrupt[] = {"{\"Setting.Language\": \"Eng", "[1, 2, 3]"};
    for (const char* text : corrupt) {
        hh::test::TempDir dir;
        const auto file = dir / "settings.json";
        hh::test::WriteFile(file, text);

        SettingManager settings(file);
        EXPECT_EQ(settings.Count(), 0u) << text;
        const auto files = FilesIn(dir.Path());
        ASSERT_EQ(files.size(), 1u) << text;
        // A search from position 0 that returns 0 is a prefix test; whatever follows the dash is
        // left open.
        EXPECT_EQ(files[0].string().rfind("settings.json.corrupt-", 0), 0u) << files[0];
        EXPECT_EQ(hh::test::ReadFile(dir / files[0]), text) << "the bad file is kept whole";

        settings.SetString("Setting.Language", "English");
        ASSERT_TRUE(settings.Save());
        EXPECT_EQ(SettingManager(file).GetString("Setting.Language"), "English");
        EXPECT_EQ(FilesIn(dir.Path()).size(), 2u) << "saving does not touch the moved file";
    }
}

} // namespace
} // namespace hh::fw
