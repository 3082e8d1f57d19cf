#pragma once

namespace hh {
class World;
}

namespace hh::app {

/// What keyboard Escape and the gamepad's B do once no UI focus is left to drop: close the topmost window the player
/// can close (the publisher layer's debug window, then its settings window, then the partner form) or, with none
/// open, open the settings window. Returns what it did, for the log and for tests.
enum class BackStep { ClosedDebugWindow, ClosedSettings, ClosedPartnerForm, OpenedSettings, Nothing };
BackStep GoBack(World& world);

/// Opens the publisher layer's settings window (the gamepad's Start); false before the layer runs.
bool OpenSettings();

} // namespace hh::app
