/*
 * Drives the settings window as a player would and reads the result from its panels and labels,
 * the service managers, the log and the list of opened pages. Tests build their own scene, prepare
 * config, files, preferences, system language or sound first, and then call Boot, which reads
 * them. A click follows a Show and a Tick. Restart boots the services again over the stored data,
 * so what is still set afterwards was saved. Table-driven tests make a new scene for each case,
 * which keeps stored choices and opened pages from leaking into the next.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/sound/SoundManager.h"
#include "sdk/mediation/MediationSdk.h"
#include "services/core/QuorvelManager.h"
#include "services/data/QuorvelDataManager.h"
#include "services/i18n/I18nManager.h"
#include "services/i18n/LangSelector.h"
#include "services/ui/SettingManager.h"
#include "services/ui/SettingsDebugWindow.h"
#include "services/ui/SettingsWindow.h"
#include "support/LogCapture.h"
#include "support/ServicesUiScene.h"

namespace hh::test {
namespace {

using services::QuorvelDataManager;
using services::QuorvelManager;

/// The text a localised label of the window shows now.
std::string LabelText(services::SettingsWindow& window, std::string_view path) {
    GameObject* object = window.Owner().Find(path);
    // A missing object is reported with its path and read as an empty string, so the test goes on
    // without a null dereference. A missing Text component shows only as the empty string.
    EXPECT_NE(object, nullptr) << path;
    const Text* text = object ? object->GetComponent<Text>() : nullptr;
    return text ? text->GetText() : std::string();
}

TEST(SettingsWindow, IsBuiltHiddenAndOpensOnItsMainPanelThroughTheRoot) {
    ServicesUiScene scene;
    scene.Boot();
    services::SettingsWindow& window = scene.Window();
    EXPECT_FALSE(window.IsShown());
    // Goes through the manager instead of the window, which proves that the manager holds the same
    // window the scene hands out.
    QuorvelManager::instance()->settingManager->Show();
    EXPECT_TRUE(window.IsShown());
    EXPECT_TRUE(window.buttonsParent->ActiveInHierarchy());
    EXPECT_FALSE(window.langsContent->ActiveInHierarchy());
    EXPECT_FALSE(window.debugWindow->IsShown());
    // The two labels together prove the merge of the string files: one key is replaced by the
    // game, the other is left to the base.
    EXPECT_EQ(LabelText(window, "Panel/Header/Title"), "Haul Hero settings") << "the game's file over the base file";
    EXPECT_EQ(LabelText(window, "Panel/Buttons/DataPrivacy/Label"), "Privacy & consent") << "from the base file";
}

TEST(SettingsWindow, ClosesFromTheCloseButtonAndTheBackdrop) {
    ServicesUiScene scene;
    scene.Boot();
    services::SettingsWindow& window = scene.Window();
    window.Show();
    scene.Tick();
    scene.Click(window.bClose->Owner());
    EXPECT_FALSE(window.IsShown()) << "the close button";
    window.Show();
    scene.Tick();
    // A point near the corner of the screen, outside the panel. The window has to be shown again
    // before each click, because the one before closed it.
    scene.ClickAt({20.0f, 20.0f});
    EXPECT_FALSE(window.IsShown()) << "the backdrop around the panel";
    window.Show();
    scene.Tick();
    // The counterpart of the backdrop click: a click on the panel must not reach the backdrop
    // behind it.
    scene.Click(*window.Owner().Find("Panel"));
    EXPECT_TRUE(window.IsShown()) << "the panel itself keeps it open";
}

TEST(SettingsWindow, ThePrivacyButtonOpensThePrivacyPageOutsideTheConsentRegion) {
    ServicesUiScene scene;
    scene.Boot();
    scene.Tick(1.0f); // the mediation stand-in reports its configuration (region "Other")
    services::SettingsWindow& window = scene.Window();
    window.Show();
    scene.Tick();
    scene.Click(window.bDataPrivacy->Owner());
    // Comparing the whole list checks the address and also that one click opened the page exactly
    // once.
    EXPECT_EQ(scene.OpenedUrls(), (std::vector<std::string>{"https://example.com/privacy"}));
}

TEST(SettingsWindow, InTheConsentRegionThePrivacyButtonOpensThePageOnlyWhenTheConsentFlowFails) {
    struct ConsentCase {
        const char* name;
        bool flowFails;
        size_t opened;
    };
    // The same click is judged by how the flow ends: without an error the list of pages stays
    // empty, with an error it holds one entry.
    const ConsentCase cases[] = {{"the flow ends without an error", false, 0}, {"the flow ends with an error", true, 1}};
    for (const ConsentCase& c : cases) {
        // A new scene per case, so neither an opened page nor a requested failure carries over.
        ServicesUiScene scene;
        scene.Config()["AndroidRewarded"] = "rewarded-test"; // an ad unit, so the mediation starts and reports its region
        scene.Config()["mediationSdk"] = {{"geography", "Gdpr"}, {"initLatency", 0}};
        scene.Boot();
        scene.Tick(1.0f);
        services::SettingsWindow& window = scene.Window();
        window.Show();
        scene.Tick();
        // Requested before the click, since the click is what starts the flow.
        if (c.flowFails)
            QuorvelManager::instance()->Mediation().FailNextConsentFlow();
        scene.Click(window.bDataPrivacy->Owner());
        // Checked between the click and the tick: the flow has not ended yet, so the list must be
        // empty even in the failing case. The tick then lets it end, and the count becomes 0 or 1.
        EXPECT_TRUE(scene.OpenedUrls().empty()) << c.name << ": the consent flow runs first";
        scene.Tick();
        EXPECT_EQ(scene.OpenedUrls().size(), c.opened) << c.name;
        if (c.opened) {
            EXPECT_EQ(scene.OpenedUrls().front(), "https://example.com/privacy") << c.name;
        }
    }
}

TEST(SettingsWindow, SwitchesLanguageFromTheListAndStoresTheChoice) {
    ServicesUiScene scene;
    scene.Boot();
    services::SettingsWindow& window = scene.Window();
    window.Show();
    scene.Tick();
    // Fatal, because the test indexes the rows below.
    ASSERT_EQ(window.langSelectors.size(), 6u) << "a row per catalogue language";
    // Only the file name is searched for, so the folder of the flags may change without breaking
    // the test.
    EXPECT_NE(window.iLang->Sprite().find("EN.png"), std::string::npos);

    scene.Click(window.bLang->Owner());
    EXPECT_FALSE(window.buttonsParent->ActiveInHierarchy());
    ASSERT_TRUE(window.langsContent->ActiveInHierarchy());
    // The list has just become active; it gets a frame before one of its rows is clicked.
    scene.Tick();
    services::LangSelector* french = window.langSelectors[1];
    // Confirms that the second row is French before clicking it, so a reordered catalogue fails
    // here and not in the checks after the click.
    ASSERT_EQ(french->Language(), "FR");
    scene.Click(french->Owner());

    // The running language and the stored one are checked apart, as either could change without
    // the other.
    EXPECT_EQ(QuorvelManager::instance()->i18nManager->GetLanguage(), "FR");
    EXPECT_EQ(QuorvelDataManager::GetLanguage(), "FR");
    EXPECT_NE(window.iLang->Sprite().find("FR.png"), std::string::npos) << "the button shows the new flag";
    EXPECT_TRUE(window.buttonsParent->ActiveInHierarchy()) << "back on the main panel";
    EXPECT_FALSE(window.langsContent->ActiveInHierarchy());
    EXPECT_EQ(LabelText(window, "Panel/Header/Title"), "Réglages Haul Hero");
    EXPECT_EQ(LabelText(window, "Panel/Buttons/PanelBts/Title"), "Langue");

    // The manager is fetched anew after the restart, and its language can then come only from the
    // stored choice.
    scene.Restart();
    EXPECT_EQ(QuorvelManager::instance()->i18nManager->GetLanguage(), "FR") << "the choice outlives the run";
}

TEST(SettingsWindow, HidesTheLanguageButtonWithFewerThanTwoLanguages) {
    ServicesUiScene scene;
    // Has to be written before Boot, which loads the catalogue. One language leaves nothing to
    // choose between.
    WriteFile(scene.Resources() / "I18nCatalog.json", R"({"languages": ["EN"]})");
    scene.Boot();
    services::SettingsWindow& window = scene.Window();
    window.Show();
    // ActiveSelf reads the object's own flag, so a hidden parent could not make this check pass.
    EXPECT_FALSE(window.bLang->Owner().ActiveSelf());
    EXPECT_FALSE(window.panelBts->ActiveSelf());
    EXPECT_TRUE(window.langSelectors.empty());
}

// One way of setting up the window template, with whether a window still results and a piece of
// the message that must be logged.
struct TemplateCase {
    const char* name;
    nlohmann::json config;
    const char* brokenFile; ///< a resource written as broken JSON; "" for none
    bool windowBuilt;
    const char* logged;
};

TEST(QuorvelSettingManager, FallsBackToTheBuiltInWindowAndReportsTemplatesThatDoNotLoad) {
    const TemplateCase cases[] = {
        {"replacement missing", {{"overrideSettingsWindow", true}, {"newSettingsWindowTemplate", "MyWindow"}}, "",
         true, "Replacement settings window template 'MyWindow'"},
        {"switched on without a name", {{"overrideSettingsWindow", true}}, "", true,
         "[Orvix][CONFIG][Settings] overrideSettingsWindow is set without newSettingsWindowTemplate"},
        {"built-in template broken", nlohmann::json::object(), "SettingsWindow.json", false,
         "Settings window template 'SettingsWindow': "},
    };
    for (const TemplateCase& c : cases) {
        ServicesUiScene scene;
        // A merge patch sets the keys it names and leaves the rest of the scene's config alone;
        // the empty object of the last case changes nothing.
        scene.Config().merge_patch(c.config);
        // Tests the first character, so "" means that no file is broken. Otherwise the file is cut
        // off after a key, which cannot parse.
        if (*c.brokenFile)
            WriteFile(scene.Resources() / c.brokenFile, "{\"name\": ");
        // Capturing starts before Boot, because the template messages are logged while it runs.
        LogCapture log;
        scene.Boot();
        services::SettingManager& settings = *QuorvelManager::instance()->settingManager;
        // The first two cases fall back to the built-in window. In the third that template itself
        // is broken, so the pointer stays null.
        EXPECT_EQ(settings.settingsWindow != nullptr, c.windowBuilt) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name << ":\n" << log.Text();
        if (*c.brokenFile) {
            EXPECT_TRUE(log.Contains(c.brokenFile)) << c.name << ": the file is named";
        }
        settings.Show(); // nothing to show is no crash
    }
}

// A stored player sample and the whole version line it must give.
struct VersionCase {
    const char* storedSample; ///< "" for none
    const char* line;
};

TEST(SettingsWindow, VersionLineNamesAppLayerAndSample) {
    // Without a sample the line ends after the layer's version, with no empty parentheses;
    // "1-control" is added as " (1-control)".
    const VersionCase cases[] = {{"", "v1.4  sdk2.19.1"}, {"1-control", "v1.4  sdk2.19.1 (1-control)"}};
    for (const VersionCase& c : cases) {
        ServicesUiScene scene;
        if (*c.storedSample) {
            // The sample is written straight to the preferences file, as if an earlier run had
            // stored it. The handle leaves scope with this block, before Boot runs.
            auto prefs = PrefsStore::Open(scene.DataDir() / "prefs.db");
            ASSERT_TRUE(prefs) << prefs.ErrorMessage();
            (*prefs)->SetString("QUORVEL_PLAYER_SAMPLE1", c.storedSample);
        }
        scene.Boot();
        EXPECT_EQ(scene.Window().tVersion->GetText(), c.line) << c.storedSample;
    }
}

struct TapCase {
    const char* name;
    std::vector<float> gaps; ///< unscaled seconds before each tap after the first
    bool opens;
};

TEST(SettingsWindow, ADoubleTapOnTheVersionLineOpensTheDebugWindow) {
    // The cases put the limit between 0.25 s and 0.35 s. In the last one the second tap comes 0.35
    // s after the first, too late to open, but it counts as a new first tap, so the third, 0.2 s
    // later, opens the window.
    const TapCase cases[] = {
        {"0.25 s apart", {0.25f}, true},
        {"0.35 s apart", {0.35f}, false},
        {"a third tap 0.2 s after a slow second", {0.35f, 0.2f}, true},
    };
    for (const TapCase& c : cases) {
        ServicesUiScene scene;
        scene.Boot();
        services::SettingsWindow& window = scene.Window();
        window.Show();
        scene.Tick(5.0f); // well past the start, so the first tap is a first tap
        scene.Click(window.bVersion->Owner());
        EXPECT_FALSE(window.debugWindow->IsShown()) << c.name << ": one tap";
        for (float gap : c.gaps) {
            // Time passes before the tap, so each gap lies between two taps.
            scene.Tick(gap);
            scene.Click(window.bVersion->Owner());
        }
        EXPECT_EQ(window.debugWindow->IsShown(), c.opens) << c.name;
    }
}

TEST(SettingsWindow, MatchesTheScreenHeightInLandscapeAndTheWidthInPortrait) {
    // Landscape expects a match of 0.69 and portrait exactly 0. The size is given to the scene's
    // constructor, so it is known before Boot builds the window.
    const std::pair<glm::vec2, float> cases[] = {{{1280.0f, 720.0f}, 0.69f}, {{720.0f, 1280.0f}, 0.0f}};
    for (const auto& [screen, match] : cases) {
        ServicesUiScene scene(screen);
        scene.Boot();
        const auto* scaler = scene.Window().Owner().GetComponent<CanvasScaler>();
        ASSERT_NE(scaler, nullptr);
        EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), match) << screen.x << "x" << screen.y;
    }
}

TEST(SettingsWindow, SoundAndMusicSwitchesApplyAtOnceAndSurviveARestart) {
    fw::SoundManager sound;
    ServicesUiScene scene;
    // Set before Boot so that the stored switches can be applied to it from the start.
    scene.sound = &sound;
    scene.Boot();
    services::SettingsWindow& window = scene.Window();
    ASSERT_NE(window.tSound, nullptr);
    ASSERT_NE(window.tMusic, nullptr);
    EXPECT_TRUE(window.tSound->IsOn()) << "both on in a fresh install";
    EXPECT_TRUE(window.tMusic->IsOn());

    window.Show();
    scene.Tick();
    scene.Click(window.tMusic->Owner());
    EXPECT_FALSE(window.tMusic->IsOn());
    EXPECT_FALSE(sound.MusicOn()) << "applied at the tap";
    EXPECT_TRUE(sound.SoundOn()) << "the other switch stays";

    fw::SoundManager afterRestart;
    // A new sound manager has no memory of the tap, so music being off in it can come only from
    // the stored setting.
    scene.sound = &afterRestart;
    scene.Restart();
    EXPECT_FALSE(scene.Window().tMusic->IsOn()) << "the switch comes back as it was left";
    EXPECT_TRUE(scene.Window().tSound->IsOn());
    EXPECT_FALSE(afterRestart.MusicOn()) << "and the game's sound starts that way";
    EXPECT_TRUE(afterRestart.SoundOn());

    // The window is asked for again, since the earlier reference belongs to the run before the
    // restart.
    scene.Window().Show();
    scene.Tick();
    // Flips both from their restored states, sound from on to off and music from off to on, so
    // each switch is seen working in both directions or after a restart.
    scene.Click(scene.Window().tSound->Owner());
    scene.Click(scene.Window().tMusic->Owner());
    EXPECT_FALSE(afterRestart.SoundOn());
    EXPECT_TRUE(afterRestart.MusicOn());
}

TEST(SettingsWindow, SwitchCaptionsReadInEveryLanguage) {
    const struct { const char* system; const char* sound; const char* music; } cases[] = {
        {"English", "Sound", "Music"}, {"French", "Son", "Musique"}, {"German", "Ton", "Musik"},
        {"Spanish", "Sonido", "Música"}, {"Italian", "Suoni", "Musica"}, {"Portuguese", "Som", "Música"},
    };
    for (const auto& c : cases) {
        ServicesUiScene scene;
        // With nothing stored in the new scene, the language follows the system's, which must be
        // set before Boot.
        scene.systemLanguage = c.system;
        scene.Boot();
        scene.Window().Show(); // a label takes its language when it first shows
        EXPECT_EQ(LabelText(scene.Window(), "Panel/Buttons/Sound/Label"), c.sound) << c.system;
        EXPECT_EQ(LabelText(scene.Window(), "Panel/Buttons/Music/Label"), c.music) << c.system;
    }
}

} // namespace
} // namespace hh::test
