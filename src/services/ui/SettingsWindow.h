#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace hh {
class Button;
class GameObject;
class Image;
class ObjectTemplate;
class Text;
class Toggle;
} // namespace hh

namespace hh::services {

class LangSelector;
class QuorvelManager;
class SettingsDebugWindow;

/// The layer's settings overlay: close, privacy and consent, a language list with flags and a version line whose
/// double tap opens the debug window. Created hidden once per run by the settings service.
class SettingsWindow : public Behaviour {
public:
    /// Taps on the version line closer than this (unscaled seconds) open the debug window.
    static constexpr double kDoubleTapSeconds = 0.3;
    /// Scaler match on a screen wider than high (height weighs most); a portrait screen matches the width.
    static constexpr float kLandscapeMatch = 0.69f;

    /// Wires the window once, after creation; a replacement window may extend it.
    virtual void Init();
    /// Shows the window on its main panel.
    void Show();
    void Hide();
    bool IsShown() const;

    void UpdateCanvasScaler();
    void InitLangs();
    void InitButtons();
    void InitVersion();
    /// The Sound and Music switches: read from the preferences store and applied to the game's sound at once, and
    /// so again on every change.
    void InitSoundSwitches();

    /// Preferences keys of the switches (stored with the layer's version suffix: "SoundOn1").
    static constexpr const char* kSoundOnKey = "SoundOn";
    static constexpr const char* kMusicOnKey = "MusicOn";

    // Scene references, set by the window's template.
    Button* bClose = nullptr;
    Button* bCloseBlackBG = nullptr;
    Button* bDataPrivacy = nullptr;
    GameObject* buttonsParent = nullptr;
    GameObject* panelBts = nullptr;
    Button* bLang = nullptr;
    Image* iLang = nullptr;
    GameObject* langsContent = nullptr;
    std::vector<LangSelector*> langSelectors;
    Text* tVersion = nullptr;
    Button* bVersion = nullptr;
    Toggle* tSound = nullptr;
    Toggle* tMusic = nullptr;
    SettingsDebugWindow* debugWindow = nullptr;
    /// Template (among the resources) of the language row copied once per language into langsContent.
    std::string langSelectorTemplate = "SettingsLangSelector";
    /// Canvas units between language rows.
    float langSpacing = 16.0f;

protected:
    void Awake() override;

private:
    /// The row of the language at catalogue index i: a new copy of the row template, placed in the list's grid.
    LangSelector* RowFor(size_t index);
    void OnVersionTapped();

    QuorvelManager* m_Root = nullptr;
    std::shared_ptr<const ObjectTemplate> m_LangRow;
    double _versionLastClick = 0.0;
};

} // namespace hh::services
