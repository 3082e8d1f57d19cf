#pragma once

namespace hh::app {

/// SIGINT and SIGTERM ask the frame loop to stop at the end of the frame, so the run shuts down as it does at any
/// other end: the last save is committed and the report written. A second signal ends the process at once.
namespace StopSignals {

/// Installs the handlers (over any a library installed, SDL's among them).
void Install();
/// The signal that asked to stop, or 0.
int Requested();

} // namespace StopSignals

} // namespace hh::app
