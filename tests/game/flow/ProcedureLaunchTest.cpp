/*
 * Boots whole games to check the launch step: the language the game ends up in, what becomes of
 * the stored language setting, and the build info and dictionary that are ready after one frame.
 * The language test runs a table of cases, each with its own booted game. A case writes its
 * settings file before the start, ticks once, then compares the file's bytes with what it wrote.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "framework/localization/LocalizationManager.h"
#include "game/flow/BootedGame.h"

namespace hh::game {
namespace {

struct LanguageCase {
    const char* name;
    const char* stored;  ///< "Setting.Language" before launch; null for none
    fw::Language device; ///< the system language the framework starts in
    const char* after;   ///< "Setting.Language" after launch; null for none
    bool written;        ///< whether the settings file was saved
};

TEST(ProcedureLaunch, RunsTheGameInEnglishAndRewritesAnyOtherStoredLanguage) {
    // A readable stored name replaces the device language; if the result is not English, English
    // is set and saved. So "Klingon" on a French device leaves French in force and is overwritten,
    // while on an English device nothing needs changing and "Klingon" stays in the file.
    const LanguageCase cases[] = {
        {"stored French", "French", fw::Language::English, "English", true},
        {"stored English", "English", fw::Language::French, "English", false},
        {"nothing stored, French device", nullptr, fw::Language::French, "English", true},
        {"nothing stored, English device", nullptr, fw::Language::English, nullptr, false},
        {"unreadable name, French device", "Klingon", fw::Language::French, "English", true},
        {"unreadable name, English device", "Klingon", fw::Language::English, "Klingon", false},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::BootedGame booted(c.device);
        const std::filesystem::path file = booted.DataDir() / "settings.json";
        // Written by hand, in a layout the settings store never writes: any save would change these bytes.
        const std::string before =
            c.stored ? std::string(R"({"Other":1,"Setting.Language":")") + c.stored + "\"}" : std::string();
        // This has to precede Start, or launch would not see the stored language. With nothing
        // stored there is no file and the earlier text stays empty.
        if (c.stored)
            hh::test::WriteFile(file, before);

        fw::FrameworkRoot& root = booted.Start();
        booted.Tick();
        ASSERT_EQ(root.Procedure().CurrentProcedureName(), "ProcedureSplash") << "launch hands over on its first frame";

        EXPECT_EQ(root.Localization().Language(), fw::Language::English);
        EXPECT_EQ(root.Resource().CurrentVariant(), "en-us");
        if (c.after) {
            EXPECT_EQ(root.Setting().GetString("Setting.Language"), c.after);
        } else {
            EXPECT_FALSE(root.Setting().HasSetting("Setting.Language"));
        }
        const bool exists = std::filesystem::exists(file);
        // A missing file counts as empty text, so with nothing stored on an English device empty
        // is compared with empty, which means no save.
        const std::string now = exists ? hh::test::ReadFile(file) : std::string();
        EXPECT_EQ(now != before, c.written) << now;
        if (c.written) {
            EXPECT_EQ(nlohmann::json::parse(now).value("Setting.Language", ""), "English") << "saved, not only set";
        }
    }
}

TEST(ProcedureLaunch, ReadsTheBuildInfoAndTheBuiltInDictionary) {
    test::BootedGame booted;
    fw::FrameworkRoot& root = booted.Start();
    booted.Tick();
    ASSERT_NE(booted.Boot().BuiltinData(), nullptr);
    EXPECT_EQ(booted.Boot().BuiltinData()->BuildInfo().GameVersion, "0.1.0");
    EXPECT_EQ(booted.Boot().BuiltinData()->BuildInfo().InternalGameVersion, 1);
    EXPECT_EQ(root.Localization().GetString("Game.Name"), "Haul Hero");
}

} // namespace
} // namespace hh::game
