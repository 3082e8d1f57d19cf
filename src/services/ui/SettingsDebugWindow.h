#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"

namespace hh {
class Button;
class Dropdown;
class GameObject;
class InputField;
class ObjectTemplate;
} // namespace hh

namespace hh::services {

class QuorvelManager;

/// Gives the input popup its pre-filled text: the current value of what an entry changes.
using CurrentValueSetter = std::function<std::string()>;
/// What an input entry's confirm does with the typed text; false (text not usable) keeps the popup open.
using DebugInputAction = std::function<bool(const std::string& text)>;

/// The testers' window below the settings window: behind an access code until a device once gave it, then a panel
/// of switches (mediation debugger, A/B chooser, interstitial delay, time scale) and entries other code adds.
class SettingsDebugWindow : public Behaviour {
public:
    /// Wires the window once; called by the settings window's Init.
    void Init();
    /// Shows the window (Reset runs as it appears).
    void Show();
    void Hide();
    bool IsShown() const;
    /// Code popup first on a locked device, switches first on an unlocked one; both popups closed.
    void Reset();
    /// The typed code is the game's identifier or hashes to the configured access code hash; empty is never valid.
    bool IsPasswordValid() const;

    /// A copy of the entry button template in the switches' list, with the title and no listeners.
    Button* CreateButton(const std::string& title);
    /// The button opens the input popup pre-filled with currentValue's text; its confirm runs onValidate.
    void SetupCustomWindow(Button& button, DebugInputAction onValidate, CurrentValueSetter currentValue);

    /// Adds an entry that runs onClick to the live debug window; null when the layer has none yet.
    static Button* AddDirectCustomDebug(const std::string& title, std::function<void()> onClick);
    /// Adds an entry that edits a value through the input popup to the live debug window; null without one.
    static Button* AddInputCustomDebug(const std::string& title, DebugInputAction onValidate,
                                       CurrentValueSetter currentValue);

    // Scene references, set by the window's template.
    GameObject* pwdPopup = nullptr;
    InputField* pwdInput = nullptr;
    Button* bPwdCancel = nullptr;
    Button* bPwdOk = nullptr;
    GameObject* cheatsWindow = nullptr;
    Button* bClose = nullptr;
    /// Template (among the resources) of one entry button.
    std::string debugButtonTemplate = "SettingsDebugButton";
    GameObject* cheatsContent = nullptr;
    Button* bMediationDebugger = nullptr;
    Button* bChooseAB = nullptr;
    GameObject* abInputWindow = nullptr;
    Dropdown* abDropdown = nullptr;
    Button* bAbCancel = nullptr;
    Button* bAbOk = nullptr;
    GameObject* customInputWindow = nullptr;
    InputField* customInput = nullptr;
    Button* bInputCancel = nullptr;
    Button* bInputOk = nullptr;
    /// Canvas units between entry buttons.
    float buttonSpacing = 14.0f;

protected:
    void OnEnable() override { Reset(); }

private:
    void InitPasswordPopup();
    void InitAbChooser();
    void InitInputPopup();
    void AddBuiltInEntries();
    void ChooseSample();
    QuorvelManager* Root() const;

    DebugInputAction _currentInputAction;
    std::shared_ptr<const ObjectTemplate> m_EntryButton;
};

} // namespace hh::services
