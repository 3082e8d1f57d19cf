/*
 * Resolves one press of back into one step, trying the candidates from front to back and stopping
 * at the first that applies. GoBack asks BackDuringAd first, and any answer from it, even that the
 * ad cannot close yet, ends the press there. The windows and the partner form follow, and opening
 * the settings is the last resort. Nothing is remembered between presses: each call reads what is
 * shown from the QuorvelManager instance and the world.
 */
#include "app/BackChain.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/ui/PartnerForm.h"
#include "sdk/mediation/AdOverlay.h"
#include "sdk/mediation/MediationSdk.h"
#include "services/core/QuorvelManager.h"
#include "services/ui/SettingManager.h"
#include "services/ui/SettingsDebugWindow.h"
#include "services/ui/SettingsWindow.h"

namespace hh::app {
namespace {

services::SettingsWindow* Settings() {
    services::QuorvelManager* root = services::QuorvelManager::instance();
    // Null when the manager, its setting manager or the window is absent, so callers test the
    // result before using it.
    return root && root->settingManager ? root->settingManager->settingsWindow : nullptr;
}

/// The shown partner form whose close control the player could press.
game::PartnerForm* ShownPartnerForm(const World& world) {
    std::vector<game::PartnerForm*> forms;
    for (GameObject* root : world.Roots())
        root->GetComponentsInChildren<game::PartnerForm>(forms);
    // The first match in root order wins. A form whose close control is disabled is passed over,
    // so back can go on to open the settings while that form is showing.
    for (game::PartnerForm* form : forms)
        if (form->IsActiveAndEnabled() && form->closeControl && form->closeControl->IsActiveAndEnabled() &&
            form->closeControl->IsInteractable())
            return form;
    return nullptr;
}

bool FullscreenAdUp() {
    services::QuorvelManager* root = services::QuorvelManager::instance();
    return root && root->Mediation().Overlay().FullscreenShown();
}

} // namespace

std::optional<BackStep> BackDuringAd() {
    // Getting past this check also proves that the manager instance exists, which is why it is
    // dereferenced below without a test.
    if (!FullscreenAdUp())
        return std::nullopt;
    // Its own close button, so the ad ends exactly as from a tap (a rewarded card closed early pays nothing).
    GameObject* close = services::QuorvelManager::instance()->Mediation().Overlay().CloseButton();
    Button* button = close ? close->GetComponent<Button>() : nullptr;
    // A missing button counts as not closable yet. Returning a step here rather than nullopt makes
    // GoBack swallow the press instead of acting on a window under the ad.
    if (!button || !button->IsInteractable())
        return BackStep::AdNotClosableYet;
    button->OnClick().Invoke();
    return BackStep::ClosedAd;
}

const char* BackStepName(BackStep step) {
    switch (step) {
    case BackStep::ClosedAd: return "closed the ad";
    case BackStep::AdNotClosableYet: return "the ad cannot be closed yet";
    case BackStep::ClosedDebugWindow: return "closed the debug window";
    case BackStep::ClosedSettings: return "closed the settings window";
    case BackStep::ClosedPartnerForm: return "closed the partner form";
    case BackStep::OpenedSettings: return "opened the settings window";
    case BackStep::Nothing: return "nothing to do";
    }
    // Reached only by a value outside the enumerators, since the switch has no default.
    return "nothing to do";
}

BackStep GoBack(World& world) {
    if (const std::optional<BackStep> step = BackDuringAd())
        return *step;
    services::SettingsWindow* settings = Settings();
    // Tested before the settings window, so with both shown the first press hides the debug window
    // and leaves the settings for the next.
    if (settings && settings->debugWindow && settings->debugWindow->IsShown()) {
        settings->debugWindow->Hide();
        return BackStep::ClosedDebugWindow;
    }
    if (settings && settings->IsShown()) {
        settings->Hide();
        return BackStep::ClosedSettings;
    }
    // The form's own close control, so the form hears about it as from a tap.
    if (game::PartnerForm* form = ShownPartnerForm(world)) {
        form->closeControl->OnClick().Invoke();
        return BackStep::ClosedPartnerForm;
    }
    return OpenSettings() ? BackStep::OpenedSettings : BackStep::Nothing;
}

bool OpenSettings() {
    // GoBack has already ruled out an ad by this point; the check serves callers that come here
    // directly.
    if (FullscreenAdUp())
        return false;
    services::QuorvelManager* root = services::QuorvelManager::instance();
    if (!root || !root->settingManager || !root->settingManager->settingsWindow) {
        Log::Info("back: no settings window in this run");
        return false;
    }
    root->settingManager->Show();
    return true;
}

} // namespace hh::app
