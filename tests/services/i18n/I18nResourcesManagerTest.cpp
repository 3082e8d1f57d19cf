/*
 * Exercises the lookup of translated strings and flag images against real files in a temporary
 * folder, and the parsing of the language catalogue from JSON text. The fixture tests write their
 * files first, then load a language, then read keys, since LoadLanguage reads from disk at the
 * moment it is called. Log text is captured where the expected outcome includes an error line, or
 * the absence of one. The catalogue test stands apart and needs neither folder nor world.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "services/i18n/I18nResourcesManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace hh::test {
namespace {

using services::I18nCatalog;
using services::I18nResourcesManager;

/// A resources folder of translation files, and the service reading it.
class I18nResourcesTest : public ::testing::Test {
protected:
    // The catalogue is set directly instead of being read from a file, so in these tests only EN
    // and FR can be loaded.
    void SetUp() override {
        m_Resources = &m_World.CreateObject("i18n").AddComponent<I18nResourcesManager>();
        m_Resources->SetResourceRoot(m_Dir.Path());
        m_Resources->SetCatalog(I18nCatalog({"EN", "FR"}));
    }
    // The path is relative to the temporary folder and has no extension: "I18n/FR" writes
    // I18n/FR.json. Error messages name files in the same short form.
    void Write(const std::string& path, const std::string& json) { WriteFile(m_Dir / (path + ".json"), json); }

    // Declared before the world, so it is destroyed after it and the folder outlives the component
    // that reads from it.
    TempDir m_Dir;
    World m_World;
    I18nResourcesManager* m_Resources = nullptr;
};

TEST_F(I18nResourcesTest, GameFileWinsOverBaseFileAndMissingKeysShowThemselves) {
    Write("I18n/FR", R"({"TITLE": "Réglages du jeu", "EMPTY": ""})");
    Write("I18nBase/FR", R"({"TITLE": "Paramètres", "CLOSE": "Fermer"})");
    ASSERT_TRUE(m_Resources->LoadLanguage("FR"));
    LogCapture log;
    EXPECT_EQ(m_Resources->GetString("TITLE"), "Réglages du jeu") << "the game's file wins";
    EXPECT_EQ(m_Resources->GetString("CLOSE"), "Fermer") << "a key only in the base file is found";
    // A key that is present with an empty value has to be told apart from a missing key, which
    // returns the key itself.
    EXPECT_EQ(m_Resources->GetString("EMPTY"), "") << "an empty translation is the resources' answer";
    // The object passed to GetString adds its name to the log line, which tells a reader which
    // label asked for the missing key.
    GameObject& label = m_World.CreateObject("Caption");
    EXPECT_EQ(m_Resources->GetString("MISSING", &label), "MISSING");
    EXPECT_NE(log.Text().find("[QuorvelManager.i18nManager] Couldn't find the FR translation for \"MISSING\" (on "
                              "'Caption')"),
              std::string::npos);
}

TEST_F(I18nResourcesTest, LooksUpKeysSilentlyWithNothingOrAnEmptyLanguageLoaded) {
    // The capture covers both states, so the last check proves that neither lookup wrote the
    // missing-key line, although both returned the key.
    LogCapture log;
    EXPECT_EQ(m_Resources->GetString("TITLE"), "TITLE") << "nothing loaded";
    Write("I18n/EN", "{}");
    ASSERT_TRUE(m_Resources->LoadLanguage("EN"));
    EXPECT_EQ(m_Resources->GetString("TITLE"), "TITLE") << "an empty language";
    EXPECT_EQ(log.Text().find("Couldn't find"), std::string::npos);
}

// One way in which the FR main file can be unusable, with the name that labels a failure of that
// row.
struct BadFileCase {
    const char* name;
    const char* json;      ///< the main file; null for none
    const char* logged;    ///< part of the error line
};

TEST_F(I18nResourcesTest, RefusesALanguageWhoseMainFileIsMissingOrInvalidAndKeepsTheLoadedOne) {
    // EN is loaded first so that each refusal of FR has something to preserve: the language must
    // stay EN and TITLE must still read "Settings".
    Write("I18n/EN", R"({"TITLE": "Settings"})");
    ASSERT_TRUE(m_Resources->LoadLanguage("EN"));
    const BadFileCase cases[] = {
        {"missing", nullptr, "[QuorvelManager.i18nManager] Translation file not found: I18n/FR"},
        {"syntax", R"({"TITLE": )", "[QuorvelManager.i18nManager] Invalid translation file I18n/FR: "},
        {"array", R"(["TITLE"])", "expected an object of strings, found array"},
        {"number value", R"({"TITLE": 3})", "\"TITLE\": expected a string, found number"},
        {"nested", R"({"TITLE": {"en": "x"}})", "\"TITLE\": expected a string, found object"},
    };
    for (const BadFileCase& c : cases) {
        // Removing the file left by the previous row keeps a row without JSON independent of its
        // place in the table. On the first pass there is no file yet, and remove then just returns
        // false.
        std::filesystem::remove(m_Dir / "I18n/FR.json");
        if (c.json)
            Write("I18n/FR", c.json);
        // A capture per row keeps an earlier row's error line from satisfying this row's check.
        LogCapture log;
        EXPECT_FALSE(m_Resources->LoadLanguage("FR")) << c.name;
        EXPECT_NE(log.Text().find(c.logged), std::string::npos) << c.name << ": " << log.Text();
        EXPECT_EQ(m_Resources->CurrentLanguage(), "EN") << c.name;
        EXPECT_EQ(m_Resources->GetString("TITLE"), "Settings") << c.name;
    }
}

TEST_F(I18nResourcesTest, IgnoresAMissingBaseFileSilentlyAndAnInvalidOneWithAnError) {
    Write("I18n/FR", R"({"TITLE": "Titre"})");
    {
        // The inner scope ends this capture before the second one starts, so the two halves of the
        // test do not share log text.
        LogCapture log;
        ASSERT_TRUE(m_Resources->LoadLanguage("FR"));
        EXPECT_EQ(log.Text(), "") << "no base file is no error";
    }
    Write("I18n/EN", R"({"TITLE": "Title"})");
    // A number as a value makes the base file invalid, yet the load still succeeds with the keys
    // of the main file, because the base file is optional. Only the log tells that it was
    // rejected.
    Write("I18nBase/EN", R"({"CLOSE": 1})");
    LogCapture log;
    ASSERT_TRUE(m_Resources->LoadLanguage("EN"));
    EXPECT_EQ(m_Resources->GetString("TITLE"), "Title");
    EXPECT_NE(log.Text().find("Invalid translation file I18nBase/EN"), std::string::npos);
}

TEST_F(I18nResourcesTest, OnlyCataloguedLanguagesLoadAndTheLoadedOneIsNotReadAgain) {
    // The DE file exists and is well formed, so the refusal below can only come from the
    // catalogue.
    Write("I18n/DE", R"({"TITLE": "Einstellungen"})");
    EXPECT_FALSE(m_Resources->LoadLanguage("DE")) << "not in the catalogue";
    Write("I18n/EN", R"({"TITLE": "Title"})");
    ASSERT_TRUE(m_Resources->LoadLanguage("EN"));
    // With the file gone, another read would end in "Translation file not found". The true result
    // below therefore shows that the call returned without touching the disk.
    std::filesystem::remove(m_Dir / "I18n/EN.json");
    EXPECT_TRUE(m_Resources->LoadLanguage("EN")) << "already loaded: nothing is read";
    EXPECT_EQ(m_Resources->GetString("TITLE"), "Title");
}

TEST_F(I18nResourcesTest, FindsFlagsByCodeAndNothingForALanguageWithout) {
    // The content is no real image. GetSprite answers with a path, so the test only needs a file
    // to be there.
    WriteFile(m_Dir / "Sprites/I18n/FR.png", "png");
    const auto flag = m_Resources->GetSprite("FR");
    ASSERT_TRUE(flag.has_value());
    EXPECT_TRUE(std::filesystem::path(*flag).is_absolute());
    // Compares the identity of the files and not the spelling of the paths, so a temporary folder
    // reached through a symbolic link still matches.
    EXPECT_TRUE(std::filesystem::equivalent(*flag, m_Dir / "Sprites/I18n/FR.png"));
    EXPECT_FALSE(m_Resources->GetSprite("EN").has_value());
    EXPECT_FALSE(m_Resources->GetSprite("../FR").has_value()) << "only codes name files";
}

TEST(I18nCatalog, ReadsCodesInOrderAndRejectsMalformedEntriesNamingTheFile) {
    // The second argument is the name that error messages start with; the JSON itself comes from
    // the first.
    Result<I18nCatalog> catalog = I18nCatalog::Parse(R"({"languages": ["EN", "RU"]})", "Cat.json");
    ASSERT_TRUE(catalog) << catalog.ErrorMessage();
    EXPECT_EQ(catalog->Languages(), (std::vector<std::string>{"EN", "RU"}));
    EXPECT_TRUE(catalog->Contains("RU"));
    EXPECT_FALSE(catalog->Contains("ru"));
    // Entry indexes count from zero, so the second code of ["EN", "en"] is reported as
    // languages[1]. Text that is not valid JSON has no entry to point at, and its message gives
    // the line instead, as in "Cat.json:1:".
    const std::pair<const char*, const char*> bad[] = {
        {R"({"languages": ["EN", "en"]})", "Cat.json: languages[1]: expected a code of two upper-case letters"},
        {R"({"languages": ["EN", "../x"]})", "Cat.json: languages[1]"},
        {R"({"languages": ["EN", "EN"]})", "Cat.json: languages[1]: \"EN\" is listed twice"},
        {R"({"langs": []})", "Cat.json: expected an object with a \"languages\" array"},
        {R"({"languages": )", "Cat.json:1:"},
    };
    for (const auto& [text, message] : bad) {
        Result<I18nCatalog> parsed = I18nCatalog::Parse(text, "Cat.json");
        ASSERT_FALSE(parsed) << text;
        EXPECT_NE(parsed.ErrorMessage().find(message), std::string::npos) << parsed.ErrorMessage();
    }
}

} // namespace
} // namespace hh::test
