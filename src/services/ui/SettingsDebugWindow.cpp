/*
 * Runs the debug panel: an access code popup, a panel of switches behind it and two popups, one
 * for the A/B sample and one for typed values. Init attaches the listeners, and Reset picks the
 * code popup or the switches from the stored unlock flag each time the window appears. Input
 * entries share the single typed-value popup: a click on one fills the field and leaves its action
 * in _currentInputAction, which the popup's confirm button then runs. Code elsewhere adds entries
 * through the two static methods, which find the live window through the root and return null when
 * there is none.
 */
#include "services/ui/SettingsDebugWindow.h"

#include <charconv>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "engine/core/FromChars.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/mediation/MediationSdk.h"
#include "services/ads/AdsManager.h"
#include "services/core/ABTestingManager.h"
#include "services/core/QuorvelConfig.h"
#include "services/core/QuorvelManager.h"
#include "services/core/ServicesSettings.h"
#include "services/data/QuorvelDataManager.h"
#include "services/ui/AccessCode.h"
#include "services/ui/SettingManager.h"
#include "services/ui/SettingsWindow.h"
#include "services/ui/WindowTemplates.h"

namespace hh::services {
namespace {

constexpr glm::vec4 kTypedColour{0.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kWrongCodeColour{1.0f, 0.0f, 0.0f, 1.0f};

/// The whole text as a finite number (surrounding spaces allowed), or nothing.
std::optional<float> ParseNumber(std::string_view text) {
    // Only plain spaces are trimmed, so " 2.5 " becomes "2.5"; a text of spaces alone ends up
    // empty and is refused below.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    float value = 0.0f;
    const auto [end, error] = FromChars(text.data(), text.data() + text.size(), value);
    // The parse must use up the whole text: "2.5x" stops at the x, before the end, and gives
    // nothing. The isfinite test also turns away infinities and NaN, so callers never get one.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

/// The live debug window, reached through the root like every caller outside the layer does.
SettingsDebugWindow* LiveDebugWindow() {
    QuorvelManager* root = QuorvelManager::instance();
    SettingManager* settings = root ? root->settingManager : nullptr;
    SettingsWindow* window = settings ? settings->settingsWindow : nullptr;
    return window ? window->debugWindow : nullptr;
}

} // namespace

// Looked up at each use and not kept, so a listener that runs long after Init sees the instance of
// that moment; callers must handle null.
QuorvelManager* SettingsDebugWindow::Root() const { return QuorvelManager::instance(); }

// When the window is already on screen, activating it again would not bring OnEnable and its
// Reset, so Reset is called directly. In the other case OnEnable does it.
void SettingsDebugWindow::Show() {
    if (Owner().ActiveSelf() && Owner().ActiveInHierarchy())
        Reset();
    Owner().SetActive(true);
}

void SettingsDebugWindow::Hide() { Owner().SetActive(false); }

bool SettingsDebugWindow::IsShown() const { return Owner().ActiveInHierarchy(); }

void SettingsDebugWindow::Reset() {
    QuorvelManager* root = Root();
    const bool unlocked = root && QuorvelDataManager::GetDebugWindowOpened();
    if (pwdPopup)
        pwdPopup->SetActive(!unlocked);
    if (cheatsWindow)
        cheatsWindow->SetActive(unlocked);
    for (GameObject* popup : {abInputWindow, customInputWindow})
        if (popup)
            popup->SetActive(false);
}

bool SettingsDebugWindow::IsPasswordValid() const {
    const std::string typed = pwdInput ? pwdInput->GetText() : std::string();
    const QuorvelManager* root = Root();
    // Refused before any comparison: an empty text never counts as a code, and without a root
    // there is no configuration to compare with.
    if (typed.empty() || !root)
        return false;
    const QuorvelConfig& config = root->Config();
    return typed == config.gameQuorvelId || MatchesSha256(typed, config.debugAccessCodeHash);
}

// Must run once per window: listeners add up and AddBuiltInEntries makes new buttons, so a second
// call would put both built-in entries in the list twice.
void SettingsDebugWindow::Init() {
    if (bClose)
        bClose->OnClick().AddListener([this] { Hide(); });
    InitPasswordPopup();
    if (bMediationDebugger)
        bMediationDebugger->OnClick().AddListener([this] {
            if (QuorvelManager* root = Root())
                root->Mediation().ShowMediationDebugger();
        });
    InitAbChooser();
    InitInputPopup();
    AddBuiltInEntries();
}

void SettingsDebugWindow::InitPasswordPopup() {
    if (bPwdCancel)
        bPwdCancel->OnClick().AddListener([this] { Hide(); });
    // The confirm handler below uses pwdInput without a check, so it is attached only when the
    // field exists. Without the field only cancel works.
    if (!pwdInput)
        return;
    pwdInput->OnValueChanged().AddListener([this](const std::string&) {
        if (Text* label = pwdInput->TextComponent())
            label->SetColor(kTypedColour);
    });
    if (bPwdOk)
        bPwdOk->OnClick().AddListener([this] {
            if (!IsPasswordValid()) {
                // The typed code is never logged: only that it was refused.
                Log::Info("Debug window: access code refused");
                if (Text* label = pwdInput->TextComponent())
                    label->SetColor(kWrongCodeColour);
                return;
            }
            // Stored for good, because Reset reads this flag: from now on the window opens
            // straight on the switches until the preferences are wiped.
            QuorvelDataManager::SetDebugWindowOpened(true);
            if (pwdPopup)
                pwdPopup->SetActive(false);
            if (cheatsWindow)
                cheatsWindow->SetActive(true);
        });
}

void SettingsDebugWindow::InitAbChooser() {
    QuorvelManager* root = Root();
    const bool hasSamples = root && !root->Config().ABSamples.empty();
    if (bChooseAB)
        bChooseAB->SetInteractable(hasSamples);
    if (!hasSamples)
        return;
    if (abDropdown) {
        // "control" takes position 0 ahead of the configured samples, so samples {"a", "b"} give
        // control, a, b and a dropdown value of 2 means "b".
        std::vector<std::string> options{"control"};
        options.insert(options.end(), root->Config().ABSamples.begin(), root->Config().ABSamples.end());
        abDropdown->SetOptions(std::move(options));
        abDropdown->SetValueWithoutNotify(0);
    }
    if (bChooseAB)
        bChooseAB->OnClick().AddListener([this] {
            if (abInputWindow)
                abInputWindow->SetActive(true);
        });
    if (bAbCancel)
        bAbCancel->OnClick().AddListener([this] {
            if (abInputWindow)
                abInputWindow->SetActive(false);
        });
    if (bAbOk)
        bAbOk->OnClick().AddListener([this] { ChooseSample(); });
}

void SettingsDebugWindow::ChooseSample() {
    QuorvelManager* root = Root();
    if (!root || !abDropdown || abDropdown->Options().empty())
        return;
    const std::string chosen = abDropdown->Options()[static_cast<size_t>(abDropdown->Value())];
    // The next start runs as a fresh install in the chosen variant: every stored value goes, the debug unlock too.
    root->Prefs().DeleteAll();
    // Has to follow DeleteAll, which would otherwise wipe the new sample with everything else.
    if (root->abTestingManager)
        QuorvelDataManager::SetPlayerSample(root->abTestingManager->ConvertSample(chosen, false));
    Log::Info("Debug window: A/B sample chosen, quitting for a fresh start");
    if (root->Settings().quit)
        root->Settings().quit();
}

void SettingsDebugWindow::InitInputPopup() {
    if (bInputCancel)
        bInputCancel->OnClick().AddListener([this] {
            if (customInputWindow)
                customInputWindow->SetActive(false);
        });
    if (bInputOk)
        bInputOk->OnClick().AddListener([this] {
            // The action's false leaves the popup open with the typed text for another try; true,
            // or no action set, closes it. A missing field hands the action an empty text.
            if (_currentInputAction && !_currentInputAction(customInput ? customInput->GetText() : std::string()))
                return;
            if (customInputWindow)
                customInputWindow->SetActive(false);
        });
}

void SettingsDebugWindow::AddBuiltInEntries() {
    // Wraps a setter as an input action: text that is no number is logged and returns false, which
    // keeps the popup open. The closure keeps the title as a bare pointer, so pass only string
    // literals or other text that outlives the button.
    auto numberEntry = [](const char* title, std::function<void(float)> apply) {
        return [title, apply = std::move(apply)](const std::string& text) {
            const std::optional<float> value = ParseNumber(text);
            if (!value) {
                Log::Error("Debug window: {}: '{}' is not a number; nothing changed", title, text);
                return false;
            }
            apply(*value);
            return true;
        };
    };
    if (Button* delay = CreateButton("Change Interstitial Delay"))
        SetupCustomWindow(
            *delay,
            numberEntry("Change Interstitial Delay",
                        [this](float value) {
                            if (QuorvelManager* root = Root(); root && root->adsManager)
                                root->adsManager->delayInterstitialOverride = value;
                        }),
            [this] {
                QuorvelManager* root = Root();
                if (!root)
                    return std::string();
                // A negative override means none is set, and the popup then shows the configured
                // interval. Zero counts as an override: 0 shows 0, while -1 with an interval of 30
                // shows 30.
                const float override = root->adsManager ? root->adsManager->delayInterstitialOverride : -1.0f;
                return fmt::format("{}", override >= 0.0f ? override : root->Config().InterstitialInterval);
            });
    if (Button* timescale = CreateButton("Change Timescale"))
        SetupCustomWindow(*timescale,
                          numberEntry("Change Timescale", [this](float value) { Time().SetTimeScale(value); }),
                          [this] { return fmt::format("{}", Time().TimeScale()); });
}

Button* SettingsDebugWindow::CreateButton(const std::string& title) {
    // Loaded at first need and kept for later entries; after a failed load the pointer stays null
    // and the next call tries again.
    if (!m_EntryButton && Root())
        m_EntryButton = LoadWindowTemplate(Root()->Settings().resourcesRoot, debugButtonTemplate, "Debug entry button");
    if (!m_EntryButton || !cheatsContent)
        return nullptr;
    const size_t index = cheatsContent->GetTransform().Children().size();
    Result<GameObject*> made = m_EntryButton->Instantiate(GetWorld(), cheatsContent);
    if (!made) {
        Log::Error("Debug window: entry '{}': {}", title, made.ErrorMessage());
        return nullptr;
    }
    auto* button = (*made)->GetComponent<Button>();
    if (!button) {
        Log::Error("Debug window: {}: the entry template has no Button", m_EntryButton->FileName());
        GetWorld().Destroy(**made);
        return nullptr;
    }
    (*made)->SetName(title);
    button->OnClick().RemoveAllListeners();
    if (Text* label = (*made)->GetComponentInChildren<Text>(true))
        label->SetText(title);
    if (RectTransform* rect = RectTransform::Of(**made)) {
        // Entries stack down the list from its top, after what is already there.
        rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
        // The index was counted before the copy was made, so it leaves the new entry out. With two
        // children already there, a height of 100 and a spacing of 14, the entry lands at -2 *
        // (100 + 14) = -228.
        rect->SetAnchoredPosition({0.0f, -static_cast<float>(index) * (rect->SizeDelta().y + buttonSpacing)});
    }
    return button;
}

void SettingsDebugWindow::SetupCustomWindow(Button& button, DebugInputAction onValidate,
                                            CurrentValueSetter currentValue) {
    // currentValue is asked at each click, so the popup shows the value of that moment. Storing
    // the action replaces the one of the entry opened before, which is how one confirm button
    // serves all input entries.
    button.OnClick().AddListener([this, onValidate = std::move(onValidate), currentValue = std::move(currentValue)] {
        if (customInputWindow)
            customInputWindow->SetActive(true);
        if (customInput)
            customInput->SetText(currentValue ? currentValue() : std::string());
        _currentInputAction = onValidate;
    });
}

Button* SettingsDebugWindow::AddDirectCustomDebug(const std::string& title, std::function<void()> onClick) {
    SettingsDebugWindow* window = LiveDebugWindow();
    Button* button = window ? window->CreateButton(title) : nullptr;
    if (button && onClick)
        button->OnClick().AddListener(std::move(onClick));
    return button;
}

// An empty onValidate is allowed: confirming then only closes the popup.
Button* SettingsDebugWindow::AddInputCustomDebug(const std::string& title, DebugInputAction onValidate,
                                                 CurrentValueSetter currentValue) {
    SettingsDebugWindow* window = LiveDebugWindow();
    Button* button = window ? window->CreateButton(title) : nullptr;
    if (button)
        window->SetupCustomWindow(*button, std::move(onValidate), std::move(currentValue));
    return button;
}

} // namespace hh::services
