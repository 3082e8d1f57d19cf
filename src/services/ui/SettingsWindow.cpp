/*
 * Drives the settings overlay: buttons, language list, version line and sound switches. Awake
 * keeps the root and hides the window, and Init then builds the language rows and attaches the
 * listeners to whichever scene references are set. Show and Hide only switch objects on and off,
 * with the button panel and the language list taking turns inside the window. The switch states
 * live in the preferences and are pushed to the sound manager, and a double tap on the version
 * line leads on to the debug window.
 */
#include "services/ui/SettingsWindow.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/sound/SoundManager.h"
#include "services/ads/AdsManager.h"
#include "services/core/ABTestingManager.h"
#include "services/core/QuorvelConfig.h"
#include "services/core/QuorvelManager.h"
#include "services/core/ServicesSettings.h"
#include "services/data/ADataManager.h"
#include "services/i18n/I18nManager.h"
#include "services/i18n/LangSelector.h"
#include "services/ui/SettingsDebugWindow.h"
#include "services/ui/WindowTemplates.h"

namespace hh::services {

void SettingsWindow::Awake() {
    m_Root = QuorvelManager::instance();
    Hide();
}

void SettingsWindow::Init() {
    UpdateCanvasScaler();
    InitLangs();
    InitButtons();
    InitVersion();
    InitSoundSwitches();
    // Follows the language button's state, which InitLangs has just set, so this must come after
    // it.
    if (panelBts)
        panelBts->SetActive(bLang && bLang->Owner().ActiveSelf());
    if (debugWindow)
        debugWindow->Init();
}

void SettingsWindow::Show() {
    Owner().SetActive(true);
    // Also undoes a language list left open when the window was hidden.
    if (buttonsParent)
        buttonsParent->SetActive(true);
    if (langsContent)
        langsContent->SetActive(false);
}

void SettingsWindow::Hide() { Owner().SetActive(false); }

bool SettingsWindow::IsShown() const { return Owner().ActiveInHierarchy(); }

void SettingsWindow::UpdateCanvasScaler() {
    // The scaler sits on the window's own canvas, the one its panels are laid out in.
    const Canvas* canvas = Owner().GetComponent<Canvas>();
    if (!canvas)
        canvas = Canvas::NearestOf(Owner());
    CanvasScaler* scaler = canvas ? canvas->Owner().GetComponent<CanvasScaler>() : nullptr;
    if (!scaler)
        return;
    const glm::vec2 screen = canvas->ScreenSize();
    // A 1920x1080 screen gets 0.69; 1080x1920 gets 0, and so does a square one.
    scaler->SetMatchWidthOrHeight(screen.x > screen.y ? kLandscapeMatch : 0.0f);
}

void SettingsWindow::InitLangs() {
    I18nManager* i18n = m_Root ? m_Root->i18nManager : nullptr;
    const std::vector<std::string> languages = i18n ? i18n->AvailableLanguages() : std::vector<std::string>();
    if (bLang)
        bLang->Owner().SetActive(languages.size() >= 2);
    // One language leaves nothing to choose: the button stays hidden and no rows are made.
    if (languages.size() < 2 || !bLang)
        return;
    if (iLang)
        iLang->SetSprite(i18n->GetCurrentSprite().value_or(""));
    bLang->OnClick().AddListener([this] {
        if (buttonsParent)
            buttonsParent->SetActive(false);
        if (langsContent)
            langsContent->SetActive(true);
    });
    for (size_t i = 0; i < languages.size(); ++i) {
        // The index must go up from 0 without gaps, since RowFor appends each new row and finds it
        // again by position. The first failure ends the list.
        LangSelector* row = RowFor(i);
        if (!row)
            return;
        row->Init(languages[i], [this] {
            I18nManager* current = m_Root ? m_Root->i18nManager : nullptr;
            if (iLang && current)
                iLang->SetSprite(current->GetCurrentSprite().value_or(""));
            if (buttonsParent)
                buttonsParent->SetActive(true);
            if (langsContent)
                langsContent->SetActive(false);
        });
    }
}

LangSelector* SettingsWindow::RowFor(size_t index) {
    // A row already in the list, whether set beforehand or made earlier, is reused and not placed
    // again.
    if (index < langSelectors.size())
        return langSelectors[index];
    if (!m_LangRow && m_Root)
        m_LangRow = LoadWindowTemplate(m_Root->Settings().resourcesRoot, langSelectorTemplate, "Language row");
    if (!m_LangRow || !langsContent)
        return nullptr;
    Result<GameObject*> made = m_LangRow->Instantiate(GetWorld(), langsContent);
    if (!made) {
        Log::Error("Settings window: language row: {}", made.ErrorMessage());
        return nullptr;
    }
    auto* row = (*made)->GetComponent<LangSelector>();
    RectTransform* rect = RectTransform::Of(**made);
    RectTransform* content = RectTransform::Of(*langsContent);
    if (!row) {
        Log::Error("Settings window: {}: the language row has no LangSelector", m_LangRow->FileName());
        GetWorld().Destroy(**made);
        return nullptr;
    }
    if (rect && content) {
        // Rows fill the list left to right, top to bottom, from its upper-left corner.
        const glm::vec2 cell = rect->SizeDelta() + glm::vec2(langSpacing);
        // The last column needs no gap after it, hence the added spacing: content 500 wide, rows
        // 140 by 60 and spacing 16 give cells of 156 by 76 and floor(516 / 156) = 3 columns. At
        // least one column is kept, so the modulo and division below never meet zero.
        const int columns = std::max(1, static_cast<int>(std::floor((content->Size().x + langSpacing) / cell.x)));
        const int column = static_cast<int>(index) % columns, line = static_cast<int>(index) / columns;
        const float rowWidth = static_cast<float>(columns) * cell.x - langSpacing;
        rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect->SetPivot({0.0f, 1.0f});
        rect->SetAnchoredPosition({(content->Size().x - rowWidth) * 0.5f + static_cast<float>(column) * cell.x,
                                   -static_cast<float>(line) * cell.y});
    }
    (*made)->SetName(fmt::format("Lang {}", index));
    langSelectors.push_back(row);
    return row;
}

void SettingsWindow::InitButtons() {
    for (Button* close : {bClose, bCloseBlackBG})
        if (close)
            close->OnClick().AddListener([this] { Hide(); });
    if (bDataPrivacy)
        bDataPrivacy->OnClick().AddListener([this] {
            if (m_Root && m_Root->adsManager)
                m_Root->adsManager->DisplayGDPR();
        });
}

void SettingsWindow::InitVersion() {
    if (tVersion && m_Root) {
        std::string line = fmt::format("v{}  sdk{}", m_Root->Settings().appVersion, QuorvelConfig::VERSION);
        if (m_Root->abTestingManager)
            if (const std::string sample = m_Root->abTestingManager->GetPlayerSample(); !sample.empty())
                line += fmt::format(" ({})", sample);
        tVersion->SetText(std::move(line));
    }
    if (bVersion)
        bVersion->OnClick().AddListener([this] { OnVersionTapped(); });
}

void SettingsWindow::OnVersionTapped() {
    // Unscaled time keeps the double tap independent of the time scale, which the debug window can
    // change. Taps at 10.0 and 10.2 open it; 10.0 and 10.5 do not.
    const double now = Time().UnscaledTime();
    if (now - _versionLastClick < kDoubleTapSeconds && debugWindow)
        debugWindow->Show();
    _versionLastClick = now;
}

void SettingsWindow::InitSoundSwitches() {
    fw::SoundManager* sound = m_Root ? m_Root->Settings().sound : nullptr;
    const auto wire = [sound](Toggle* toggle, const char* key, void (fw::SoundManager::*apply)(bool)) {
        // A switch never stored counts as on. The value reaches the sound manager even when the
        // window has no such toggle.
        const bool on = ADataManager::GetBool(key, true);
        if (sound)
            (sound->*apply)(on);
        if (!toggle)
            return;
        // Set silently and before the listener is attached, so showing the stored value does not
        // write it back.
        toggle->SetIsOnWithoutNotify(on);
        toggle->OnValueChanged().AddListener([sound, key, apply](bool isOn) {
            ADataManager::SetBool(key, isOn);
            if (sound)
                (sound->*apply)(isOn);
        });
    };
    wire(tSound, kSoundOnKey, &fw::SoundManager::SetSoundOn);
    wire(tMusic, kMusicOnKey, &fw::SoundManager::SetMusicOn);
}

} // namespace hh::services
