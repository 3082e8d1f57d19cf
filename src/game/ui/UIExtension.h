#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Routine.h"
#include "framework/Object.h"
#include "game/ui/UIFormId.h"

namespace hh {
class CanvasGroup;
}

namespace hh::fw {
class UIManager;
}

namespace hh::game {

class UGuiForm;

/// Opening and finding forms by their id in the UI form table (GameEntry::DataTable()).
namespace UIExtension {

/// Starts opening the form of the table row: in the row's group, with the row's pause flag, at the UI form
/// priority. Nothing (and no event) when the id has no row, or when the row allows one instance only and one is
/// open or loading; else the serial id of the form being opened.
std::optional<int> OpenUIForm(fw::UIManager& uiManager, int uiFormId, fw::UserData userData = {});
inline std::optional<int> OpenUIForm(fw::UIManager& uiManager, UIFormId uiFormId, fw::UserData userData = {}) {
    return OpenUIForm(uiManager, static_cast<int>(uiFormId), std::move(userData));
}

/// The open form of the row's asset, in the named group when a name is given; null when the id has no row, the
/// group does not exist, no such form is open or its logic is not a UGuiForm.
UGuiForm* GetUIForm(const fw::UIManager& uiManager, int uiFormId, std::string_view uiGroupName = {});
inline UGuiForm* GetUIForm(const fw::UIManager& uiManager, UIFormId uiFormId, std::string_view uiGroupName = {}) {
    return GetUIForm(uiManager, static_cast<int>(uiFormId), uiGroupName);
}

/// Moves the group's alpha from where it is to `alpha` over `duration` seconds of game time, one step per frame
/// (resuming at the end of each frame), and ends exactly on `alpha`; a duration of 0 sets it at once. The group
/// must outlive the routine (run it on a behaviour of the same object).
Routine FadeToAlpha(CanvasGroup& canvasGroup, float alpha, float duration);

} // namespace UIExtension

} // namespace hh::game
