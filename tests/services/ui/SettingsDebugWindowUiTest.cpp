/*
 * Drives the debug window as a player would, by typing and clicking in a booted scene, then checks
 * the widgets, the stored preferences and the services behind them. A code entry guards the list
 * of switches; once passed, it leaves a stored flag that opens the list directly from then on.
 * Tests about the switches set that flag themselves and call Reset so the open window takes it up.
 * Configuration changes go in before the scene boots, and a Tick follows a change of what is shown
 * before it is clicked.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "sdk/mediation/MediationSdk.h"
#include "services/ads/AdsManager.h"
#include "services/core/QuorvelManager.h"
#include "services/data/QuorvelDataManager.h"
#include "services/ui/SettingsDebugWindow.h"
#include "services/ui/SettingsWindow.h"
#include "support/LogCapture.h"
#include "support/ServicesUiScene.h"

namespace hh::test {
namespace {

using services::QuorvelDataManager;
using services::QuorvelManager;
using services::SettingsDebugWindow;

// Compared exactly with the label's colour; the components are all 0 or 1, so no tolerance is
// needed.
constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

/// The layer booted with the settings window open and the debug window shown above it.
class DebugWindowTest : public ::testing::Test {
protected:
    // Separate from SetUp so that a test can change the configuration first; after Boot it would
    // be too late.
    void Open() {
        m_Scene.Boot();
        m_Scene.Window().Show();
        m_Scene.Debug().Show();
        m_Scene.Tick();
    }
    SettingsDebugWindow& Debug() { return m_Scene.Debug(); }
    glm::vec4 TypedColour() { return Debug().pwdInput->TextComponent()->Color(); }
    void EnterCode(const std::string& code) {
        // Clears the previous attempt, so the code typed next is the whole text of the field.
        Debug().pwdInput->SetText("");
        m_Scene.Type(*Debug().pwdInput, code);
        m_Scene.Click(Debug().bPwdOk->Owner());
    }
    /// The entry button of the switches' list with that title.
    Button& Entry(const std::string& title) {
        GameObject* entry = Debug().cheatsContent->FindInChildren(title);
        EXPECT_NE(entry, nullptr) << title;
        return *entry->GetComponent<Button>();
    }
    /// Opens the entry's input popup, replaces its text and confirms; returns the pre-filled text.
    std::string EditEntry(const std::string& title, const std::string& text) {
        m_Scene.Click(Entry(title).Owner());
        EXPECT_TRUE(Debug().customInputWindow->ActiveInHierarchy()) << title;
        // The pre-filled text is read before the field is cleared for typing; afterwards it would
        // be lost.
        const std::string shown = Debug().customInput->GetText();
        Debug().customInput->SetText("");
        m_Scene.Type(*Debug().customInput, text);
        m_Scene.Click(Debug().bInputOk->Owner());
        return shown;
    }

    ServicesUiScene m_Scene;
};

TEST_F(DebugWindowTest, AWrongCodeTurnsTheTextRedAndTypingMakesItBlackAgain) {
    Open();
    ASSERT_TRUE(Debug().pwdPopup->ActiveInHierarchy());
    EXPECT_FALSE(Debug().cheatsWindow->ActiveInHierarchy());
    // The list varies letter case, the last letter and a leading space, and each variant has to be
    // refused as typed.
    for (const char* wrong : {"Tq7#mX2q", "tq7#mx2p", " Tq7#mX2p", "HAULHERO-TEST-ID"}) {
        EnterCode(wrong);
        EXPECT_EQ(TypedColour(), kRed) << wrong;
        EXPECT_TRUE(Debug().pwdPopup->ActiveInHierarchy()) << wrong << ": still asking";
        EXPECT_FALSE(QuorvelDataManager::GetDebugWindowOpened()) << wrong;
        // Any edit takes the red away, not just a correct code. The extra letter does no harm to
        // the next round, because EnterCode clears the field.
        m_Scene.Type(*Debug().pwdInput, "x");
        EXPECT_EQ(TypedColour(), kBlack) << wrong << ": a change of the text";
    }
}

TEST_F(DebugWindowTest, AnEmptyCodeNeverOpensEvenWithoutAGameIdentifier) {
    // With no identifier configured, an empty field equals it, so a plain comparison would unlock
    // the window. The empty text has to be refused in its own right.
    m_Scene.Config()["gameQuorvelId"] = "";
    m_Scene.Config()["debugAccessCodeHash"] = "";
    Open();
    m_Scene.Click(Debug().bPwdOk->Owner());
    EXPECT_EQ(TypedColour(), kRed);
    EXPECT_FALSE(QuorvelDataManager::GetDebugWindowOpened());
}

TEST_F(DebugWindowTest, TheGameIdentifierOrTheAccessCodeUnlocksForGoodWithoutReachingTheLog) {
    for (const char* code : {ServicesUiScene::kGameId, ServicesUiScene::kAccessCode}) {
        // A scene for each code: the unlock is stored, so a shared one would already be open for
        // the second code.
        ServicesUiScene scene;
        scene.Boot();
        scene.Window().Show();
        SettingsDebugWindow& debug = scene.Debug();
        debug.Show();
        scene.Tick();
        // Started before the typing and kept across the restart, so the check at the end covers
        // both runs.
        LogCapture log;
        scene.Type(*debug.pwdInput, code);
        scene.Click(debug.bPwdOk->Owner());
        EXPECT_FALSE(debug.pwdPopup->ActiveInHierarchy()) << code;
        EXPECT_TRUE(debug.cheatsWindow->ActiveInHierarchy()) << code;
        EXPECT_TRUE(QuorvelDataManager::GetDebugWindowOpened()) << code;

        scene.Restart();
        // The windows are asked for again through the scene, because the restart leaves the
        // earlier reference behind.
        scene.Window().Show();
        scene.Debug().Show();
        EXPECT_FALSE(scene.Debug().pwdPopup->ActiveSelf()) << code << ": a later run opens on the switches";
        EXPECT_TRUE(scene.Debug().cheatsWindow->ActiveInHierarchy()) << code;
        EXPECT_EQ(log.Text().find(code), std::string::npos) << "the code reached the log:\n" << log.Text();
    }
}

TEST_F(DebugWindowTest, CancelAndCloseHideTheWindowAndShowingItAgainClosesItsPopups) {
    Open();
    m_Scene.Click(Debug().bPwdCancel->Owner());
    EXPECT_FALSE(Debug().IsShown());
    // Sets the flag that a correct code would store, so the next Show goes straight to the
    // switches without typing.
    QuorvelDataManager::SetDebugWindowOpened(true);
    Debug().Show();
    m_Scene.Tick();
    m_Scene.Click(Entry("Change Timescale").Owner());
    ASSERT_TRUE(Debug().customInputWindow->ActiveInHierarchy());
    m_Scene.Click(Debug().bClose->Owner());
    EXPECT_FALSE(Debug().IsShown());
    Debug().Show();
    // Looks at the popup's own switch rather than its place in the hierarchy, so a hidden parent
    // cannot be the reason for the false.
    EXPECT_FALSE(Debug().customInputWindow->ActiveSelf()) << "Reset closes the popups";
    EXPECT_TRUE(Debug().cheatsWindow->ActiveInHierarchy());
}

TEST_F(DebugWindowTest, InterstitialDelayAndTimescaleEntriesShowAndSetTheirValues) {
    Open();
    QuorvelDataManager::SetDebugWindowOpened(true);
    // The window was already showing the code entry when the flag was set; Reset makes it choose
    // again and brings up the switches.
    Debug().Reset();
    m_Scene.Tick();
    services::AdsManager& ads = *QuorvelManager::instance()->adsManager;
    // Each edit returns what the popup showed first, so the values chain: 20 from the
    // configuration, then the 45 entered here, with 0.5 left as the final override.
    EXPECT_EQ(EditEntry("Change Interstitial Delay", "45"), "20") << "the configured interval at first";
    EXPECT_FLOAT_EQ(ads.delayInterstitialOverride, 45.0f);
    EXPECT_FLOAT_EQ(ads.GetInterstitialDelay(), 45.0f) << "the next countdown uses it";
    EXPECT_FALSE(Debug().customInputWindow->ActiveInHierarchy());
    EXPECT_EQ(EditEntry("Change Interstitial Delay", "0.5"), "45") << "then the override";
    EXPECT_FLOAT_EQ(ads.delayInterstitialOverride, 0.5f);

    EXPECT_EQ(EditEntry("Change Timescale", "0"), "1");
    EXPECT_FLOAT_EQ(m_Scene.GetWorld().GetClock().TimeScale(), 0.0f);
    // The popup is worked while the clock stands at 0, so the window must not depend on scaled
    // time, or a frozen game could not be set going again.
    EXPECT_EQ(EditEntry("Change Timescale", "2"), "0");
    EXPECT_FLOAT_EQ(m_Scene.GetWorld().GetClock().TimeScale(), 2.0f);
}

TEST_F(DebugWindowTest, TextThatIsNoNumberChangesNothingAndKeepsThePopupOpen) {
    Open();
    QuorvelDataManager::SetDebugWindowOpened(true);
    Debug().Reset();
    m_Scene.Tick();
    // Besides plain words and no text, the list has a number followed by more characters and 1e99,
    // which is well formed but beyond the range of a float.
    for (const char* text : {"abc", "4 5", "", "1e99", "12s"}) {
        LogCapture log;
        EditEntry("Change Interstitial Delay", text);
        // -1 is the value without an override, so the refused text has left the setting as it was.
        EXPECT_FLOAT_EQ(QuorvelManager::instance()->adsManager->delayInterstitialOverride, -1.0f) << text;
        EXPECT_TRUE(Debug().customInputWindow->ActiveInHierarchy()) << text;
        EXPECT_NE(log.Text().find("is not a number"), std::string::npos) << text;
        // The popup stays open after a refusal, so it is cancelled here to let the next round open
        // it afresh.
        m_Scene.Click(Debug().bInputCancel->Owner());
        EXPECT_FALSE(Debug().customInputWindow->ActiveInHierarchy()) << text;
    }
}

TEST_F(DebugWindowTest, OtherCodeAddsDirectAndInputEntriesToTheLiveWindow) {
    Open();
    QuorvelDataManager::SetDebugWindowOpened(true);
    Debug().Reset();
    int clicks = 0;
    std::string received;
    ASSERT_NE(SettingsDebugWindow::AddDirectCustomDebug("Give Power", [&clicks] { ++clicks; }), nullptr);
    // The first callback receives the confirmed text and the second supplies the text shown
    // beforehand, which is why EditEntry returns "Hero" while "Zed" arrives in received.
    ASSERT_NE(SettingsDebugWindow::AddInputCustomDebug(
                  "Set Name", [&received](const std::string& text) { received = text; return true; },
                  [] { return std::string("Hero"); }),
              nullptr);
    // The entries were added to a window already on screen; one tick passes before they are
    // clicked.
    m_Scene.Tick();
    m_Scene.Click(Entry("Give Power").Owner());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EditEntry("Set Name", "Zed"), "Hero");
    EXPECT_EQ(received, "Zed");
    EXPECT_EQ(Entry("Set Name").Owner().GetComponentInChildren<Text>()->GetText(), "Set Name");
}

TEST_F(DebugWindowTest, OpensTheMediationDebugger) {
    Open();
    QuorvelDataManager::SetDebugWindowOpened(true);
    Debug().Reset();
    m_Scene.Tick();
    m_Scene.Click(Debug().bMediationDebugger->Owner());
    EXPECT_TRUE(QuorvelManager::instance()->Mediation().IsMediationDebuggerShown());
}

TEST_F(DebugWindowTest, TheAbChooserIsOffWithoutSamples) {
    Open();
    // This scene configures no samples, so there is nothing to choose between and the button stays
    // disabled.
    EXPECT_FALSE(Debug().bChooseAB->Interactable());
}

TEST_F(DebugWindowTest, ChoosingASampleWipesThePreferencesStoresItAndQuits) {
    m_Scene.Config()["ABVersion"] = 3;
    m_Scene.Config()["ABSamples"] = {"fast", "slow"};
    Open();
    QuorvelDataManager::SetDebugWindowOpened(true);
    QuorvelDataManager::SetLanguage("FR");
    // A key that does not belong to these services. Its absence later shows that the whole store
    // is wiped, not just the keys the services know.
    QuorvelManager::instance()->Prefs().SetString("SOMEONE_ELSES_KEY", "x");
    Debug().Reset();
    m_Scene.Tick();
    ASSERT_TRUE(Debug().bChooseAB->Interactable());
    // "control" comes first although the configuration does not list it, so the configured samples
    // start at index 1.
    EXPECT_EQ(Debug().abDropdown->Options(), (std::vector<std::string>{"control", "fast", "slow"}));
    m_Scene.Click(Debug().bChooseAB->Owner());
    ASSERT_TRUE(Debug().abInputWindow->ActiveInHierarchy());
    // Confirmed without touching the drop-down, so the first option is taken; with version 3 it is
    // stored as "3-control".
    m_Scene.Click(Debug().bAbOk->Owner());

    EXPECT_EQ(m_Scene.QuitRequests(), 1);
    // The sample has to be written after the wipe, otherwise it would go with the other
    // preferences.
    EXPECT_EQ(QuorvelDataManager::GetPlayerSample(), "3-control");
    EXPECT_FALSE(QuorvelDataManager::GetDebugWindowOpened());
    EXPECT_FALSE(QuorvelDataManager::HasLanguage());
    EXPECT_FALSE(QuorvelManager::instance()->Prefs().HasKey("SOMEONE_ELSES_KEY"));
    // The count stays 0 for what is left of this run; the restart below raises it to 1, as on a
    // first launch.
    EXPECT_EQ(QuorvelDataManager::GetPlayerLaunchCount(), 0);

    m_Scene.Restart();
    EXPECT_EQ(QuorvelDataManager::GetPlayerLaunchCount(), 1) << "the next start is a fresh install";
    EXPECT_EQ(QuorvelDataManager::GetPlayerSample(), "3-control");
}

TEST_F(DebugWindowTest, TheSampleIsPickedFromTheDropDownList) {
    m_Scene.Config()["ABSamples"] = {"fast", "slow"};
    Open();
    QuorvelDataManager::SetDebugWindowOpened(true);
    Debug().Reset();
    m_Scene.Tick();
    m_Scene.Click(Debug().bChooseAB->Owner());
    m_Scene.Tick();
    m_Scene.Click(Debug().abDropdown->Owner());
    // The list exists once the drop-down has been clicked, so it is fetched here and not earlier.
    GameObject* list = Debug().abDropdown->ShownList();
    ASSERT_NE(list, nullptr);
    m_Scene.Tick();
    // Items are numbered from 0 with "control" in front: 0 is control, 1 is fast and 2 is slow.
    GameObject* slow = list->FindInChildren("Item 2");
    ASSERT_NE(slow, nullptr);
    m_Scene.Click(*slow);
    EXPECT_EQ(Debug().abDropdown->Value(), 2);
    m_Scene.Tick();
    m_Scene.Click(Debug().bAbOk->Owner());
    // No version is set in this test, so the prefix is the scene's own 1, joined to the name of
    // the option picked.
    EXPECT_EQ(QuorvelDataManager::GetPlayerSample(), "1-slow");
    EXPECT_EQ(m_Scene.QuitRequests(), 1);
}

} // namespace
} // namespace hh::test
