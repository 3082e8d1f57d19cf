/*
 * Checks how the translation service picks its language at start, how a change reaches listeners
 * and labels, and what is shown when a translation or the service is missing. Each scene has its
 * own resource and data directories; files and preferences written before Boot shape the start,
 * since the language is chosen there. From then on SetLanguage drives the changes, and the labels
 * with a translation element follow them. The common fallback is the key itself, shown in place of
 * the text.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/Text.h"
#include "services/core/QuorvelManager.h"
#include "services/data/QuorvelDataManager.h"
#include "services/i18n/I18nElement.h"
#include "services/i18n/I18nManager.h"
#include "support/LogCapture.h"
#include "support/ServicesUiScene.h"

namespace hh::test {
namespace {

using services::QuorvelDataManager;
using services::QuorvelManager;

struct StartCase {
    const char* name;
    const char* catalogue;      ///< the "languages" array
    const char* storedLanguage; ///< "" for a first run
    const char* systemLanguage;
    const char* language;       ///< loaded at start; "" for none
};

TEST(I18nManager, StartsInTheStoredLanguageElseTheDevicesElseEnglishElseTheFirstListed) {
    // The rows walk down the order of choice. With "DE" stored but not listed, the German device
    // does not help either, so the result is EN where it is listed and otherwise FR, the first
    // entry. An empty list leaves no language at all.
    const StartCase cases[] = {
        {"first run, Ukrainian device", R"(["EN", "RU"])", "", "Ukrainian", "RU"},
        {"first run, Hindi device", R"(["RU", "EN"])", "", "Hindi", "EN"},
        {"first run, no device language", R"(["FR", "EN"])", "", "", "EN"},
        {"stored choice over the device", R"(["EN", "FR", "RU"])", "FR", "Russian", "FR"},
        {"stored language no longer listed", R"(["FR", "EN"])", "DE", "German", "EN"},
        {"neither it nor English listed", R"(["FR", "RU"])", "DE", "German", "FR"},
        {"empty catalogue", "[]", "", "English", ""},
    };
    for (const StartCase& c : cases) {
        ServicesUiScene scene;
        // The catalogue has to be in place before Boot, which reads it to pick the language.
        WriteFile(scene.Resources() / "I18nCatalog.json", std::string(R"({"languages": )") + c.catalogue + "}");
        // Gives the rows that end in RU a file to load.
        WriteFile(scene.Resources() / "I18n/RU.json", R"({"SETTINGS_TITLE": "Nastroiki"})");
        // An empty entry leaves the key out of the store, which is what a first run looks like.
        // The store is closed at the end of this block, before Boot opens the preferences.
        if (*c.storedLanguage) {
            auto prefs = PrefsStore::Open(scene.DataDir() / "prefs.db");
            ASSERT_TRUE(prefs) << prefs.ErrorMessage();
            (*prefs)->SetString("LANGUAGE1", c.storedLanguage);
        }
        scene.systemLanguage = c.systemLanguage;
        LogCapture log;
        scene.Boot();
        services::I18nManager& i18n = *QuorvelManager::instance()->i18nManager;
        EXPECT_EQ(i18n.GetLanguage(), c.language) << c.name;
        if (*c.language) {
            EXPECT_EQ(QuorvelDataManager::GetLanguage(), c.language) << c.name << ": stored";
        } else {
            EXPECT_FALSE(QuorvelDataManager::HasLanguage()) << c.name;
            EXPECT_EQ(i18n.GetString("SETTINGS_TITLE"), "SETTINGS_TITLE") << c.name << ": keys show themselves";
        }
        // Falling back is normal behaviour, so none of the rows may log an error, the empty
        // catalogue included.
        EXPECT_EQ(log.Text().find("[error]"), std::string::npos) << c.name << ":\n" << log.Text();
    }
}

TEST(I18nManager, AMalformedCatalogueIsReportedByFileAndLeavesNoLanguage) {
    ServicesUiScene scene;
    // The first entry is valid and the second is not. The whole list is dropped rather than cut
    // down to "EN", and the message counts from zero, so it names languages[1].
    WriteFile(scene.Resources() / "I18nCatalog.json", R"({"languages": ["EN", "english"]})");
    LogCapture log;
    scene.Boot();
    EXPECT_TRUE(log.Contains("I18nCatalog.json: languages[1]: expected a code of two upper-case letters")) << log.Text();
    services::I18nManager& i18n = *QuorvelManager::instance()->i18nManager;
    EXPECT_TRUE(i18n.AvailableLanguages().empty());
    EXPECT_EQ(i18n.GetString("CLOSE"), "CLOSE");
}

TEST(I18nManager, AnUnavailableLanguageIsLoggedAndChangesNothing) {
    ServicesUiScene scene;
    scene.Boot();
    services::I18nManager& i18n = *QuorvelManager::instance()->i18nManager;
    int changes = 0;
    // Added after Boot, so the change made at start is not counted and the expected value is
    // exactly 0.
    i18n.onChange.AddListener([&changes] { ++changes; });
    LogCapture log;
    i18n.SetLanguage("RU");
    EXPECT_NE(log.Text().find("[QuorvelManager.i18nManager] Language is not available: RU"), std::string::npos);
    EXPECT_EQ(i18n.GetLanguage(), "EN");
    EXPECT_EQ(QuorvelDataManager::GetLanguage(), "EN");
    EXPECT_EQ(changes, 0);
}

TEST(I18nManager, ChoosingTheLoadedLanguageAgainRaisesTheChangeWithoutReadingFiles) {
    ServicesUiScene scene;
    scene.Boot();
    services::I18nManager& i18n = *QuorvelManager::instance()->i18nManager;
    int changes = 0;
    i18n.onChange.AddListener([&changes] { ++changes; });
    // With the files gone, a second load would lose the text. The title checked below can only
    // come from the table already in memory.
    std::filesystem::remove_all(scene.Resources() / "I18n");
    i18n.SetLanguage("EN");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(i18n.GetString("SETTINGS_TITLE"), "Haul Hero settings");
}

TEST(I18nElement, TranslatesItsLabelOnEveryChangeAndReportsAMissingLabel) {
    ServicesUiScene scene;
    scene.Boot();
    World& world = scene.GetWorld();
    GameObject& caption = world.CreateObject("Caption");
    // The label's text is its key, so it is set before the element is added; the element
    // translates it straight away.
    caption.AddComponent<Text>().SetText("CLOSE");
    caption.AddComponent<services::I18nElement>();
    EXPECT_EQ(caption.GetComponent<Text>()->GetText(), "Close");
    QuorvelManager::instance()->i18nManager->SetLanguage("DE");
    // The label read "Close" before this change, so the element must have remembered the key
    // "CLOSE" instead of looking up the text on show.
    EXPECT_EQ(caption.GetComponent<Text>()->GetText(), "Schließen");
    world.Destroy(caption);
    scene.Tick();
    QuorvelManager::instance()->i18nManager->SetLanguage("FR"); // the destroyed label is no longer told

    LogCapture log;
    world.CreateObject("Bare").AddComponent<services::I18nElement>();
    EXPECT_TRUE(log.Contains("Text component not found for translation (on 'Bare')")) << log.Text();
}

TEST(I18nElement, OutlivesTheServiceItListensTo) {
    ServicesUiScene scene;
    scene.Boot();
    World& world = scene.GetWorld();
    GameObject& caption = world.CreateObject("Caption");
    caption.AddComponent<Text>().SetText("CLOSE");
    auto& element = caption.AddComponent<services::I18nElement>();
    // Takes the service away while a label still listens to it, the reverse of the order in the
    // test above.
    world.Destroy(*QuorvelManager::instance()->i18nManager);
    scene.Tick();
    EXPECT_EQ(QuorvelManager::instance()->i18nManager, nullptr);
    element.UpdateText();
    // The key comes back in place of the translated "Close", so the element needs no service to
    // know it.
    EXPECT_EQ(caption.GetComponent<Text>()->GetText(), "CLOSE") << "no service: the key";
    world.Destroy(caption);
    scene.Tick(); // and going away later reaches nothing that is gone
}

// An entry with no text counts as untranslated. "CLOSE" is not in the file written here and still
// translates, so the blank affects its own key alone.
TEST(I18nManager, AnEmptyTranslationShowsTheKey) {
    ServicesUiScene scene;
    WriteFile(scene.Resources() / "I18n/EN.json", R"({"SETTINGS_TITLE": ""})");
    scene.Boot();
    EXPECT_EQ(QuorvelManager::instance()->i18nManager->GetString("SETTINGS_TITLE"), "SETTINGS_TITLE");
    EXPECT_EQ(QuorvelManager::instance()->i18nManager->GetString("CLOSE"), "Close");
}

} // namespace
} // namespace hh::test
