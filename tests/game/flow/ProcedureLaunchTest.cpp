/*
 * Boots a game per scenario, runs one tick and checks what launch left behind: the language,
 * resource variant, built-in dictionary and saved setting, then the build info. Language cases
 * come from a table that pairs a stored setting with a device language. The settings file has to
 * be written before Start, since it stands for what an earlier run left on disk.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "framework/localization/LocalizationManager.h"
#include "game/flow/BootedGame.h"

namespace hh::game {
namespace {

struct LanguageCase {
    const char* name;
    const char* stored;     ///< "Setting.Language" before launch; null for none
    fw::Language device;    ///< the system language the framework starts in
    fw::Language plays;     ///< the language the game runs in
    const char* variant;    ///< the resource variant
    const char* loading;    ///< the built-in dictionary's "Game.Loading" in that language
    bool written;           ///< whether the settings file was saved
};

TEST(ProcedureLaunch, PlaysTheStoredLanguageElseTheDevicesAndRemembersTheFirstStartsChoice) {
    // A stored name that can be read beats the device even when it has no dictionary: "Japanese"
    // on a Spanish device plays English, not Spanish. "Klingon" is no language name, so there the
    // device's Portuguese is used.
    const LanguageCase cases[] = {
        {"stored French, English device", "French", fw::Language::English, fw::Language::French, "fr-fr",
         "Chargement...", false},
        {"stored English, French device", "English", fw::Language::French, fw::Language::English, "en-us",
         "Loading...", false},
        {"nothing stored, German device", nullptr, fw::Language::German, fw::Language::German, "de-de",
         "Wird geladen ...", true},
        {"nothing stored, English device", nullptr, fw::Language::English, fw::Language::English, "en-us",
         "Loading...", true},
        {"nothing stored, no device language", nullptr, fw::Language::Unspecified, fw::Language::English, "en-us",
         "Loading...", true},
        {"unreadable name, Portuguese device", "Klingon", fw::Language::Portuguese, fw::Language::Portuguese,
         "pt-pt", "A carregar...", true},
        {"stored language without a dictionary", "Japanese", fw::Language::Spanish, fw::Language::English, "en-us",
         "Loading...", true},
        {"nothing stored, device language without a dictionary", nullptr, fw::Language::Korean,
         fw::Language::English, "en-us", "Loading...", true},
    };
    // Each case boots its own game, so no setting or language carries over from the one before.
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::BootedGame booted(c.device);
        const std::filesystem::path file = booted.DataDir() / "settings.json";
        // Written by hand, in a layout the settings store never writes: any save would change these bytes.
        const std::string before =
            c.stored ? std::string(R"({"Other":1,"Setting.Language":")") + c.stored + "\"}" : std::string();
        if (c.stored)
            hh::test::WriteFile(file, before);

        fw::FrameworkRoot& root = booted.Start();
        booted.Tick();
        ASSERT_EQ(root.Procedure().CurrentProcedureName(), "ProcedureSplash") << "launch hands over on its first frame";

        EXPECT_EQ(root.Localization().Language(), c.plays);
        EXPECT_EQ(root.Resource().CurrentVariant(), c.variant);
        EXPECT_EQ(root.Localization().GetString("Game.Loading"), c.loading) << "the built-in dictionary's language";
        // Holds for every row, so a stored "Klingon" or "Japanese" must have been replaced by the
        // language played.
        EXPECT_EQ(root.Setting().GetString("Setting.Language"), fw::LanguageName(c.plays));
        const bool exists = std::filesystem::exists(file);
        const std::string now = exists ? hh::test::ReadFile(file) : std::string();
        // A missing file reads as empty text on both sides. With nothing stored, before is empty,
        // so any content counts as written; with "French" stored, the bytes must be untouched.
        EXPECT_EQ(now != before, c.written) << now;
        if (c.written) {
            // The empty default turns a missing key into a failed comparison instead of an
            // exception.
            EXPECT_EQ(nlohmann::json::parse(now).value("Setting.Language", ""), fw::LanguageName(c.plays))
                << "saved, not only set";
        }
    }
}

TEST(ProcedureLaunch, ReadsTheBuildInfoAndTheBuiltInDictionary) {
    test::BootedGame booted;
    fw::FrameworkRoot& root = booted.Start();
    booted.Tick();
    // Fatal on null, because the next lines dereference it.
    ASSERT_NE(booted.Boot().BuiltinData(), nullptr);
    EXPECT_EQ(booted.Boot().BuiltinData()->BuildInfo().GameVersion, "0.1.0");
    EXPECT_EQ(booted.Boot().BuiltinData()->BuildInfo().InternalGameVersion, 1);
    EXPECT_EQ(root.Localization().GetString("Game.Name"), "Haul Hero");
}

} // namespace
} // namespace hh::game
