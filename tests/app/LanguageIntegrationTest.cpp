// The device's language picks the language of a first start, and later starts keep what was chosen, whatever the
// device says then; the run report names the language played.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace hh::test {
namespace {

/// The language a short headless run on the data dir played in, under the locale.
std::string PlayedLanguage(const TempDir& data, const std::string& locale) {
    const ProgramRun run = RunProgram({"--headless", "--seconds", "1", "--data-dir", data.Path().string(), "--report",
                                       (data / "report.json").string()},
                                      {"LC_ALL=", "LC_MESSAGES=", "LANG=" + locale});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json report = nlohmann::json::parse(ReadFile(data / "report.json"), nullptr, false);
    return report.is_object() ? report.value("language", "") : "";
}

TEST(Language, TheDevicesLanguagePicksTheFirstStartsAndLaterStartsKeepIt) {
    struct Case {
        const char* locale;
        const char* plays;
    };
    const Case firstStarts[] = {{"fr_FR.UTF-8", "French"}, {"de_DE.UTF-8", "German"}, {"pt_PT", "Portuguese"},
                                {"ja_JP.UTF-8", "English"}, {"C", "English"}};
    for (const Case& c : firstStarts) {
        SCOPED_TRACE(c.locale);
        TempDir data;
        EXPECT_EQ(PlayedLanguage(data, c.locale), c.plays) << "a first start";
        const nlohmann::json settings = nlohmann::json::parse(ReadFile(data / "settings.json"), nullptr, false);
        EXPECT_EQ(settings.value("Setting.Language", ""), c.plays) << "remembered";
    }
    TempDir data;
    ASSERT_EQ(PlayedLanguage(data, "fr_FR.UTF-8"), "French");
    EXPECT_EQ(PlayedLanguage(data, "es_ES.UTF-8"), "French") << "a later start keeps the first start's language";
}

} // namespace
} // namespace hh::test
