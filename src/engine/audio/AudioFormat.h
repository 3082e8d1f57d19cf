#pragma once

namespace hh {

/// The one format everything is mixed in: clips are converted to it at load, the device is opened in it and SDL
/// converts to whatever the hardware wants.
namespace AudioFormat {
inline constexpr int kSampleRate = 22050;
inline constexpr int kChannels = 1;
} // namespace AudioFormat

} // namespace hh
