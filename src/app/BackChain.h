#pragma once
#include <optional>

namespace hh {
class World;
}

namespace hh::app {

/// What keyboard Escape and the gamepad's B do once no UI focus is left to drop: close the topmost window the player
/// can close (the publisher layer's debug window, then its settings window, then the partner form) or, with none
/// open, open the settings window. Returns what it did, for the log and for tests.
enum class BackStep {
    ClosedAd,
    AdNotClosableYet,
    ClosedDebugWindow,
    ClosedSettings,
    ClosedPartnerForm,
    OpenedSettings,
    Nothing
};
BackStep GoBack(World& world);
/// How a step reads in the log ("closed the ad").
const char* BackStepName(BackStep step);

/// While a full-screen ad is up it owns the screen, before any focus under it: back closes it when it may be
/// closed and does nothing else. Nothing when no ad is up.
std::optional<BackStep> BackDuringAd();

/// Opens the publisher layer's settings window (the gamepad's Start); false before the layer runs, and while a
/// full-screen ad is up (the window would open under it).
bool OpenSettings();

} // namespace hh::app
