// The game's dictionary follows the language chosen in the publisher layer's settings window at once: the main
// form's labels, the texts written with numbers in them and the world's labels, and the choice is saved.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "game/flow/BootedGame.h"
#include "game/flow/GameLanguage.h"
#include "game/ui/UIMainForm.h"
#include "services/core/QuorvelBootstrapper.h"
#include "services/core/QuorvelManager.h"
#include "services/i18n/I18nManager.h"
#include "support/CurrentServices.h"
#include "support/TempDir.h"

namespace hh::game {
namespace {

// The checks run from the outside in, so this can be polled from the first tick: no playing game
// yet, no main form or no level label each count as not ready.
bool LevelReady(fw::FrameworkRoot& root) {
    const DefaultGame* game = test::PlayingGame(root);
    return game && game->MainForm() && game->MainForm()->LevelText();
}

/// The texts of every world label in the world.
std::vector<std::string> WorldLabelTexts(const World& world) {
    std::vector<std::string> texts;
    for (const GameObject* root : world.Roots()) {
        std::vector<WorldLabel*> labels;
        // The second argument takes in inactive objects too, so a label that is hidden at the
        // moment still counts. The list starts empty for each root, so labels found under an
        // earlier root are not copied twice.
        root->GetComponentsInChildren<WorldLabel>(labels, true);
        for (const WorldLabel* label : labels)
            texts.push_back(label->Text());
    }
    return texts;
}

/// The texts of the screen labels under the object.
std::vector<std::string> LabelTexts(const GameObject& root) {
    std::vector<Text*> labels;
    root.GetComponentsInChildren<Text>(labels, true);
    std::vector<std::string> texts;
    for (const Text* label : labels)
        texts.push_back(label->GetText());
    return texts;
}

// Whole texts are compared, case included: "LEVEL" does not match "LEVEL 1", nor "Ziel" the
// banner's "ZIEL".
bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Starts the game and then the publisher layer in the same world, both in English, and hands over
// to the test once the level's labels are up.
class GameLanguageFollow : public ::testing::Test {
protected:
    void SetUp() override {
        fw::FrameworkRoot& root = m_Booted.Start();
        services::ServicesSettings settings;
        settings.resourcesRoot = std::filesystem::path(HH_TEST_ASSETS) / "Resources";
        // The layer is given the game's own data dir, the one whose settings.json the tests read
        // back.
        settings.dataDir = m_Booted.DataDir();
        settings.appVersion = "1.4";
        settings.headless = true;
        // With an empty data dir the layer takes its first language from this setting, so the
        // English texts checked at the start do not depend on the machine that runs the test.
        settings.systemLanguage = "English";
        ASSERT_TRUE(
            services::QuorvelBootstrapper::ExecuteQuorvelManager(m_Services.context, m_Booted.GetWorld(), settings));
        // The level, then the player and the finish zone with its banner.
        ASSERT_TRUE(m_Booted.TickUntil([&] {
            // The world labels arrive after the form, with their entities, so a language change
            // made before this point would miss them. The wait gives up after 600 ticks, and a
            // failed assertion in SetUp keeps the test body from running.
            return LevelReady(root) && Contains(WorldLabelTexts(m_Booted.GetWorld()), "FINISH") &&
                   Contains(WorldLabelTexts(m_Booted.GetWorld()), "Noob");
        }, 600));
    }

    // Members are destroyed in reverse order, so the booted game goes first while the services it
    // was started with still stand.
    hh::test::CurrentServices m_Services;
    test::BootedGame m_Booted;
};

TEST_F(GameLanguageFollow, ChoosingALanguageInTheSettingsWindowTranslatesTheGameAtOnceAndIsSaved) {
    fw::FrameworkRoot& root = m_Booted.Root();
    UIMainForm& form = *test::PlayingGame(root)->MainForm();
    EXPECT_EQ(form.LevelText()->GetText(), "LEVEL 1");

    services::QuorvelManager::instance()->i18nManager->SetLanguage("DE");
    EXPECT_EQ(root.Localization().Language(), fw::Language::German) << "switched inside the choice, not later";
    EXPECT_EQ(root.Resource().CurrentVariant(), "de-de");
    // The language and the resource variant are checked before any tick, so a switch put off to
    // the next frame would fail there. The label texts are read after one frame.
    m_Booted.Tick();

    EXPECT_EQ(form.LevelText()->GetText(), "STUFE 1");
    // A missing button gives a null label, which the assertion below reports instead of crashing.
    // The label is fetched while its button may be inactive, hence the true.
    const Text* train = form.Widgets().m_TrainButton ? form.Widgets().m_TrainButton->GetComponentInChildren<Text>(true)
                                                     : nullptr;
    ASSERT_NE(train, nullptr);
    EXPECT_TRUE(Contains(LabelTexts(form.Owner()), "Einstellungen")) << "the settings button";
    form.Widgets().m_TrainButton->SetActive(true); // hidden outside the workout zone while the language changed
    // No tick lies between showing the button and this check, so the text has to be right as soon
    // as the label is active.
    EXPECT_EQ(train->GetText(), "TRAINIEREN") << "a label shown after the change shows the new language";
    const std::vector<std::string> world = WorldLabelTexts(m_Booted.GetWorld());
    EXPECT_TRUE(Contains(world, "ZIEL")) << "the finish line's banner";
    EXPECT_TRUE(Contains(world, "TRAINING")) << "the workout pad";
    EXPECT_TRUE(Contains(world, "Anfänger")) << "the title over the player's head";
    // Together with the "ZIEL" check this shows that the banner was rewritten, not that a second
    // one was added.
    EXPECT_FALSE(Contains(world, "FINISH"));
    auto saved = LoadJsonFile(m_Booted.DataDir() / "settings.json");
    ASSERT_TRUE(saved);
    // The layer is told "DE" but the game stores the language's name. A missing key reads as an
    // empty text and fails the comparison.
    EXPECT_EQ(saved->value("Setting.Language", ""), "German");

    services::QuorvelManager::instance()->i18nManager->SetLanguage("EN");
    m_Booted.Tick();
    EXPECT_EQ(form.LevelText()->GetText(), "LEVEL 1");
    EXPECT_TRUE(Contains(LabelTexts(form.Owner()), "Settings")) << "a label goes back to its key's English text";
}

// This does not use the fixture, because settings.json has to be written before the game starts
// and the device has to be French.
TEST(GameLanguage, TheSettingsWindowsLanguageWinsOverAnOlderStoredOneAtLaunch) {
    hh::test::CurrentServices publisher;
    test::BootedGame booted;
    // The game's setting says German; the layer (on its first run, from a French device) says French.
    hh::test::WriteFile(booted.DataDir() / "settings.json", R"({"Setting.Language": "German"})");
    fw::FrameworkRoot& root = booted.Start();
    services::ServicesSettings settings;
    settings.resourcesRoot = std::filesystem::path(HH_TEST_ASSETS) / "Resources";
    settings.dataDir = booted.DataDir();
    settings.appVersion = "1.4";
    settings.headless = true;
    settings.systemLanguage = "French";
    ASSERT_TRUE(services::QuorvelBootstrapper::ExecuteQuorvelManager(publisher.context, booted.GetWorld(), settings));
    // This has to hold before the tick: if the layer had not settled on French, the checks below
    // would say nothing about which of the two wins.
    ASSERT_EQ(services::QuorvelManager::instance()->i18nManager->GetLanguage(), "FR");
    booted.Tick();
    EXPECT_EQ(root.Localization().Language(), fw::Language::French);
    auto saved = LoadJsonFile(booted.DataDir() / "settings.json");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->value("Setting.Language", ""), "French") << "the two layers agree again";
}

TEST_F(GameLanguageFollow, ADictionaryThatDoesNotReadLeavesTheGameInItsLanguageAndSaysWhy) {
    fw::FrameworkRoot& root = m_Booted.Root();
    // An unchanged generation shows that the dictionary was not replaced and then put back, which
    // the language alone could not tell.
    const uint64_t before = root.Localization().Generation();
    const Status refused = GameLanguage::Switch(fw::Language::Japanese);
    ASSERT_FALSE(refused);
    // The path alone is looked for, so the wording around it may change as long as the message
    // names the file that could not be read.
    EXPECT_NE(refused.ErrorMessage().find("Localization/Japanese/Dictionaries/Default.xml"), std::string::npos)
        << refused.ErrorMessage();
    EXPECT_EQ(root.Localization().Language(), fw::Language::English);
    EXPECT_EQ(root.Localization().Generation(), before);
    EXPECT_EQ(root.Localization().GetString("TRAIN"), "TRAIN") << "the English strings stay";
}

} // namespace
} // namespace hh::game
